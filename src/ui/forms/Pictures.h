// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>
#include <QPixmap>

namespace mv {

// A picture control that reports the pressing and releasing of a mouse button,
// as the stop button needs.
class PictureBox : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;

  signals:
    void mouseDown();
    void mouseUp();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The program's pictures, drawn at the given size in pixels.
QPixmap programIconPicture(int size);
QPixmap stopPicture(int size, bool pressed);

}  // namespace mv
