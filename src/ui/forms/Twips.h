// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace mv {

// Window geometry is given in twips (1/1440 inch). Every control keeps its
// twips geometry (a rectangle in its container's twips coordinates) and is
// converted to pixels here only, so that layout code computes in twips and
// reads back exactly what it set.
namespace twips {

// Twips per pixel: 1440 / the primary screen's logical DPI (15 at 96 DPI).
double perPixel();
// For tests: a fixed ratio instead of the screen's; 0 returns to the screen's.
void overridePerPixel(double value);

int toPixels(int twips);
int fromPixels(int pixels);

// The screen's size in twips.
int screenWidth();
int screenHeight();

// Places a widget at a twips rectangle of its container and remembers it. A
// window is placed by its frame's position and its client size, and its twips
// geometry is always read from its pixels (the user resizes it).
void place(QWidget* widget, int left, int top, int width, int height);
void place(QWidget* widget, const QRect& rect);
void move(QWidget* widget, int left, int top);
void resize(QWidget* widget, int width, int height);
// The remembered twips rectangle; for a widget never placed, its pixel
// geometry converted.
QRect geometry(const QWidget* widget);
inline int left(const QWidget* w) {
    return geometry(w).x();
}
inline int top(const QWidget* w) {
    return geometry(w).y();
}
inline int width(const QWidget* w) {
    return geometry(w).width();
}
inline int height(const QWidget* w) {
    return geometry(w).height();
}

// A container whose twips coordinates start above or left of its pixel origin,
// such as a tab page whose controls are given relative to the whole tab control
// (tab strip included). Children are placed at (twips - origin).
void setOrigin(QWidget* container, QPoint originTwips);
QPoint origin(const QWidget* container);

}  // namespace twips
}  // namespace mv
