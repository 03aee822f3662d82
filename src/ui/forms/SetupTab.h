#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollBar;

namespace mv {

// The "&Setup" tab: the frame Frame3 with Run on Startup and the scan kind it
// runs (upper frame Frame5), and the age filter ("Date/Time Checking ", Frame4).
class SetupTab : public QWidget {
    Q_OBJECT
  public:
    explicit SetupTab(QWidget* parent = nullptr);

    QFrame* Frame3;
    QGroupBox* Frame5;
    QCheckBox* Check2;         // "R&un on Startup"
    QRadioButton* Option8[2];  // "&Complete Scan", "E&xpress Scan"
    QLabel* Label1;            // what a Complete Scan covers
    QLabel* Label5;            // what an Express Scan covers (set at start-up)

    QGroupBox* Frame4;      // "Date/Time Checking "
    QRadioButton* Option1;  // "Enabled"
    QRadioButton* Option2;  // "Disabled"
    QComboBox* SelectUnit;  // the age unit
    QLineEdit* Text6;       // lies over the combo's text area
    QScrollBar* VScroll3;   // the age count, used as a spinner
    QLineEdit* Measure;     // shows the count
    QLabel* Label3;         // the description of the age filter
};

}  // namespace mv
