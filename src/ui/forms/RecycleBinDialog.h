// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

namespace mv {

// The warning shown before files go to the trash: a fixed-size window without
// minimise and maximise buttons and without a taskbar entry. Handlers are
// attached from removal/RecycleBinWarning.
class RecycleBinDialog : public QDialog {
    Q_OBJECT
  public:
    // The size of the window inside its frame, in twips.
    static constexpr int kWidthTwips = 5190;
    static constexpr int kHeightTwips = 2340;

    explicit RecycleBinDialog(QWidget* parent = nullptr);

    // Places the dialog in the middle of the screen it is on.
    void centreOnScreen();

    QLabel* warningPicture;                     // Picture1: the warning picture
    QLabel* messageText;                        // Label1: the dialog text
    std::array<QPushButton*, 2> answerButtons;  // Command1: "OK", "Cancel"
    QCheckBox* dontShowAgainBox;                // Check1: "Do not show this message again."
};

}  // namespace mv
