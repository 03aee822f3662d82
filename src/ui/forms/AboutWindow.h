// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

namespace mv {

// The About box: a fixed-size window without minimise and maximise buttons and
// without a taskbar entry. Its texts are filled from assist/AboutBox.
class AboutWindow : public QDialog {
    Q_OBJECT
  public:
    // The size of the window inside its frame, in twips.
    static constexpr int kWidthTwips = 5055;
    static constexpr int kHeightTwips = 2280;

    explicit AboutWindow(QWidget* parent = nullptr);

    QLabel* productLines;  // Label1: the publisher, product and version lines, centred
    std::array<QLabel*, 1> programIcon;  // Image1: the program icon
    QPushButton* creditsButton;          // Command2: "Credits"
    QPushButton* okButton;               // Command3: "OK"
};

}  // namespace mv
