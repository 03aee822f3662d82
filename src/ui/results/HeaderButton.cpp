// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/results/HeaderButton.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/forms/Twips.h"

namespace mv {

namespace {

int twipsX(const QMouseEvent* event) {
    return twips::fromPixels(event->position().toPoint().x());
}

}  // namespace

HeaderButton::HeaderButton(QWidget* parent) : QPushButton(parent) {
    setMouseTracking(true);
}

void HeaderButton::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    emit mouseMoved(QPoint(twips::fromPixels(point.x()), twips::fromPixels(point.y())));
    QPushButton::mouseMoveEvent(event);
}

void HeaderButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit mouseDown(twipsX(event));
    QPushButton::mousePressEvent(event);
}

void HeaderButton::mouseReleaseEvent(QMouseEvent* event) {
    // The click comes first: the release hands the focus on, and a button that
    // loses the focus is no longer down and would not click.
    QPushButton::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit mouseUp(twipsX(event));
}

void HeaderButton::keyReleaseEvent(QKeyEvent* event) {
    QPushButton::keyReleaseEvent(event);
    emit keyReleased();
}

}  // namespace mv
