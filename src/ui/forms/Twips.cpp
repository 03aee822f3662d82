// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/forms/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace mv::twips {

namespace {

// Converts between twips (1440 to the inch) and pixels, and places widgets by twips. A child's
// exact rectangle is kept in a dynamic property, so move and resize can read it through geometry,
// change it and hand it to place without adding up rounding errors. A container may also carry an
// origin, which is subtracted when its children are placed. One scale, taken from the primary
// screen or overridden, serves all conversions.
constexpr const char* kGeometry = "twipsGeometry";
constexpr const char* kOrigin = "twipsOrigin";

// Zero or less means no override.
double overridden = 0;

int round(double value) {
    return int(std::lround(value));
}

}  // namespace

double perPixel() {
    if (overridden > 0)
        return overridden;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    // 96 dpi gives 15 twips per pixel and 120 dpi gives 12. Without a usable dpi, 96 is assumed,
    // which also avoids dividing by zero.
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

// Widgets already placed keep their pixels until they are placed again.
void overridePerPixel(double value) {
    overridden = value;
}

int toPixels(int twips) {
    // Not reversible: at 15 twips per pixel, 100 twips become 7 pixels, which convert back to 105.
    return round(twips / perPixel());
}

int fromPixels(int pixels) {
    return round(pixels * perPixel());
}

int screenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? fromPixels(screen->geometry().width()) : 0;
}

int screenHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? fromPixels(screen->geometry().height()) : 0;
}

void place(QWidget* widget, const QRect& rect) {
    if (widget->isWindow()) {
        // A window's size follows the user as well, so it is always read back
        // from its pixels; its position is that of its frame.
        widget->resize(toPixels(rect.width()), toPixels(rect.height()));
        widget->move(toPixels(rect.x()), toPixels(rect.y()));
        return;
    }
    widget->setProperty(kGeometry, rect);
    const QPoint o = widget->parentWidget() ? origin(widget->parentWidget()) : QPoint();
    // Both edges are rounded, so neighbours that touch in twips touch in pixels.
    const int x1 = toPixels(rect.x() - o.x());
    const int y1 = toPixels(rect.y() - o.y());
    // At 15 twips per pixel, left 20 and width 20 give edges 1 and 3, and a neighbour at 40 also
    // starts at 3. Rounding the width by itself would give 1 and leave a gap.
    const int x2 = toPixels(rect.x() - o.x() + rect.width());
    const int y2 = toPixels(rect.y() - o.y() + rect.height());
    widget->setGeometry(x1, y1, x2 - x1, y2 - y1);
}

void place(QWidget* widget, int left, int top, int width, int height) {
    place(widget, QRect(left, top, width, height));
}

void move(QWidget* widget, int left, int top) {
    QRect r = geometry(widget);
    r.moveTo(left, top);
    place(widget, r);
}

void resize(QWidget* widget, int width, int height) {
    QRect r = geometry(widget);
    r.setSize(QSize(width, height));
    place(widget, r);
}

QRect geometry(const QWidget* widget) {
    if (widget->isWindow()) {
        const QPoint pos = widget->pos();
        return QRect(fromPixels(pos.x()), fromPixels(pos.y()), fromPixels(widget->width()),
                     fromPixels(widget->height()));
    }
    // Returns what place was last given, so a later direct setGeometry on the widget does not show
    // here.
    const QVariant stored = widget->property(kGeometry);
    if (stored.isValid())
        return stored.toRect();
    const QRect px = widget->geometry();
    // For a child never placed by twips, the origin is added back, the reverse of what place does.
    const QPoint o = widget->parentWidget() ? origin(widget->parentWidget()) : QPoint();
    return QRect(fromPixels(px.x()) + o.x(), fromPixels(px.y()) + o.y(), fromPixels(px.width()),
                 fromPixels(px.height()));
}

// Children already placed do not move; the new origin counts from their next placing.
void setOrigin(QWidget* container, QPoint originTwips) {
    container->setProperty(kOrigin, originTwips);
}

// A container without an origin gives (0, 0).
QPoint origin(const QWidget* container) {
    return container->property(kOrigin).toPoint();
}

}  // namespace mv::twips
