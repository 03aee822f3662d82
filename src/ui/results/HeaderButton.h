// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPushButton>

namespace mv {

// A header button of the results grid. It reports the pointer's movements,
// presses and releases with the horizontal position in twips from its own left
// edge (negative left of it), as the column resizing needs; a release is
// reported after the button's click.
class HeaderButton : public QPushButton {
    Q_OBJECT
  public:
    explicit HeaderButton(QWidget* parent = nullptr);

  signals:
    void mouseMoved(QPoint pointTwips);
    void mouseDown(int x);
    void mouseUp(int x);
    void keyReleased();

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace mv
