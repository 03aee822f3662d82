// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

namespace mv {

// The Credits box: a fixed-size tool window without a taskbar entry, over a
// background picture. Its texts are filled from assist/AboutBox.
class CreditsWindow : public QDialog {
    Q_OBJECT
  public:
    // The size of the window inside its frame, in twips.
    static constexpr int kWidthTwips = 4980;
    static constexpr int kHeightTwips = 2535;

    explicit CreditsWindow(QWidget* parent = nullptr);

    QLabel* productLines;                // Label1: product, maker and rights lines
    std::array<QLabel*, 1> programIcon;  // Image1: the program icon
    QLabel* teamLines;                   // Label2: the development team
    QPushButton* okButton;               // Command1: "OK"

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace mv
