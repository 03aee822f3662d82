// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/forms/Pictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace mv {

// Turns mouse presses and releases on a label into signals, for any button, and paints two
// pictures in code. Each picture starts as a transparent square pixmap, is drawn with an
// antialiased painter and is returned by value. Accepting the press matters: a plain label ignores
// it, and the matching release would then go elsewhere.
void PictureBox::mousePressEvent(QMouseEvent* event) {
    emit mouseDown();
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseUp();
    event->accept();
}

namespace {

// A new pixmap has undefined contents, so it is cleared before anything is drawn on it.
QPixmap blank(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}  // namespace

// A waste bin with a magnifying glass: finding and removing files.
QPixmap programIconPicture(int size) {
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes below use a 32 by 32 grid; at size 64 the factor is 2, which doubles the line
    // widths too.
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(QColor(120, 150, 190));
    p.drawPolygon(QPolygonF({{6, 9}, {22, 9}, {20, 29}, {8, 29}}));
    p.drawRect(QRectF(4, 6, 20, 3));
    p.setBrush(QColor(255, 255, 255, 200));
    p.setPen(QPen(QColor(30, 30, 30), 2));
    p.drawEllipse(QPointF(21, 17), 6, 6);
    p.drawLine(QPointF(25.5, 21.5), QPointF(30, 26));
    return pixmap;
}

// A red octagon; the pressed image is darker and shifted, as a pushed button.
QPixmap stopPicture(int size, bool pressed) {
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 32 the centre is 16, or 17 when pressed, and the radius is 14, so the shifted
    // octagon still fits.
    const double c = size / 2.0 + (pressed ? 1 : 0);
    const double r = size / 2.0 - 2;
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
        // Starting at 22.5 degrees puts flat sides, not corners, at the top and bottom.
        const double a = (22.5 + 45.0 * i) * M_PI / 180.0;
        octagon << QPointF(c + r * std::cos(a), c + r * std::sin(a));
    }
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(pressed ? QColor(150, 0, 0) : QColor(210, 20, 20));
    p.drawPolygon(octagon);
    p.setPen(QPen(Qt::white, std::max(1.5, size / 10.0)));
    const double s = r * 0.35;
    p.drawRect(QRectF(c - s, c - s, 2 * s, 2 * s));
    return pixmap;
}

}  // namespace mv
