// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace mv {

// The welcome window: a fixed-size window without minimise and maximise
// buttons and without a taskbar entry, kept above the main window. Its
// behaviour is attached from assist/WelcomeScreen.
class WelcomeWindow : public QDialog {
    Q_OBJECT
  public:
    // The size of the window inside its frame, in twips.
    static constexpr int kWidthTwips = 6840;
    static constexpr int kHeightTwips = 3330;

    explicit WelcomeWindow(QWidget* parent = nullptr);

    // Gives a label sized to its text (Label1, Label2) a new text.
    static void setSizedText(QLabel* label, const QString& text);

    QLabel* welcomeTo;           // Label1: "Welcome to"
    QLabel* programName;         // Label2: "Morvantis", placed after Label1 at load
    QFrame* tipPanel;            // Picture1: the pale yellow tip panel
    QLabel* tipHeading;          // Label5: "Did you know..."
    QLabel* tipText;             // Label4: the current tip
    QCheckBox* hideBox;          // Check1: "&Hide this Welcome Screen once Morvantis is running"
    QPushButton* closeButton;    // Command4: "&Close"
    QPushButton* nextTipButton;  // Command3: "Next &Tip"
};

}  // namespace mv
