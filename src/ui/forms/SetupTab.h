// SPDX-License-Identifier: GPL-3.0-or-later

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

    QFrame* tabFrame;                  // Frame3
    QGroupBox* startupFrame;           // Frame5
    QCheckBox* runOnStartupBox;        // Check2: "R&un on Startup"
    QRadioButton* startupScanKind[2];  // Option8: "&Complete Scan", "E&xpress Scan"
    QLabel* completeScanNote;          // Label1: what a Complete Scan covers
    QLabel* expressScanNote;           // Label5: what an Express Scan covers (set at start-up)

    QGroupBox* ageFrame;                 // Frame4: "Date/Time Checking "
    QRadioButton* dateCheckingEnabled;   // Option1: "Enabled"
    QRadioButton* dateCheckingDisabled;  // Option2: "Disabled"
    QComboBox* unitBox;                  // SelectUnit: the age unit
    QLineEdit* unitText;                 // Text6: lies over the combo's text area
    QScrollBar* countSpinner;            // VScroll3: the age count, used as a spinner
    QLineEdit* countBox;                 // Measure: shows the count
    QLabel* ageNote;                     // Label3: the description of the age filter
};

}  // namespace mv
