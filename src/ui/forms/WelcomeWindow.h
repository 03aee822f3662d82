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
class Welcome : public QDialog {
    Q_OBJECT
  public:
    // The size of the window inside its frame, in twips.
    static constexpr int kWidthTwips = 6840;
    static constexpr int kHeightTwips = 3330;

    explicit Welcome(QWidget* parent = nullptr);

    // Gives a label sized to its text (Label1, Label2) a new text.
    static void setSizedText(QLabel* label, const QString& text);

    QLabel* Label1;         // "Welcome to"
    QLabel* Label2;         // "Morvantis", placed after Label1 at load
    QFrame* Picture1;       // the pale yellow tip panel
    QLabel* Label5;         // "Did you know..."
    QLabel* Label4;         // the current tip
    QCheckBox* Check1;      // "&Hide this Welcome Screen once Morvantis is running"
    QPushButton* Command4;  // "&Close"
    QPushButton* Command3;  // "Next &Tip"
};

}  // namespace mv
