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

    QLabel* welcomeTo;         // "Welcome to"
    QLabel* programName;         // "Morvantis", placed after Label1 at load
    QFrame* tipPanel;       // the pale yellow tip panel
    QLabel* tipHeading;         // "Did you know..."
    QLabel* tipText;         // the current tip
    QCheckBox* hideBox;      // "&Hide this Welcome Screen once Morvantis is running"
    QPushButton* closeButton;  // "&Close"
    QPushButton* nextTipButton;  // "Next &Tip"
};

}  // namespace mv
