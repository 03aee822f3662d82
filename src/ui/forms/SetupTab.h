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

    QFrame* tabFrame;
    QGroupBox* startupFrame;
    QCheckBox* runOnStartupBox;         // "R&un on Startup"
    QRadioButton* startupScanKind[2];  // "&Complete Scan", "E&xpress Scan"
    QLabel* completeScanNote;            // what a Complete Scan covers
    QLabel* expressScanNote;            // what an Express Scan covers (set at start-up)

    QGroupBox* ageFrame;      // "Date/Time Checking "
    QRadioButton* dateCheckingEnabled;  // "Enabled"
    QRadioButton* dateCheckingDisabled;  // "Disabled"
    QComboBox* unitBox;  // the age unit
    QLineEdit* unitText;       // lies over the combo's text area
    QScrollBar* countSpinner;   // the age count, used as a spinner
    QLineEdit* countBox;     // shows the count
    QLabel* ageNote;         // the description of the age filter
};

}  // namespace mv
