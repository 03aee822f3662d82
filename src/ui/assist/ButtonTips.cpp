// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/assist/ButtonTips.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QMouseEvent>

#include "ui/forms/Twips.h"

namespace mv {

ButtonTips::ButtonTips(QLabel* tipBox, Placement placement, std::function<bool()> tipsOn,
                       QObject* parent)
    : QObject(parent),
      tipLabel_(tipBox),
      placement_(std::move(placement)),
      tipsOn_(std::move(tipsOn)) {
    showDelay.setObjectName(QStringLiteral("Timer1"));
    displayTime.setObjectName(QStringLiteral("Timer3"));
    showDelay.setSingleShot(true);
    displayTime.setSingleShot(true);
    showDelay.setInterval(kShowDelayMs);
    displayTime.setInterval(kDisplayMs);
    connect(&showDelay, &QTimer::timeout, this, &ButtonTips::showDelayElapsed);
    connect(&displayTime, &QTimer::timeout, this, &ButtonTips::displayTimeElapsed);
    // This first run ends by hiding a label that is hidden already, unless a tip has restarted the
    // timer by then.
    displayTime.start();
    tipLabel_->hide();
    // The tip box is itself a hide control, so a pointer moving onto it takes it away.
    addHideControl(tipLabel_);
}

void ButtonTips::watch(QWidget* widget) {
    // Without tracking, Qt sends mouse moves only while a button is held, and hovering would go
    // unnoticed.
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    // A list or other scrolled control gets the pointer in its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        area->viewport()->setMouseTracking(true);
        area->viewport()->installEventFilter(this);
    }
}

void ButtonTips::addTipControl(QWidget* widget, std::function<std::optional<int>()> number) {
    tipControls_.insert(widget, std::move(number));
    watch(widget);
    // The control's container would hide the tip the moment it is asked for.
    widget->setAttribute(Qt::WA_NoMousePropagation);
    // The map is keyed by raw pointer, so the entry must go with the widget; a later object at the
    // same address would otherwise inherit its tip.
    connect(widget, &QObject::destroyed, this, [this, widget] { tipControls_.remove(widget); });
}

void ButtonTips::addTipControl(QWidget* widget, int number) {
    addTipControl(widget, [number] { return std::optional<int>(number); });
}

void ButtonTips::addHideControl(QWidget* widget) {
    watch(widget);
}

// Returns false on every path, so the watched controls still receive their mouse moves.
bool ButtonTips::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseMove)
        return false;
    const auto tip = tipControls_.constFind(watched);
    if (tip == tipControls_.constEnd()) {
        HideTip();
        return false;
    }
    const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
    requestTip((*tip)(), QPoint(twips::fromPixels(point.x()), twips::fromPixels(point.y())));
    return false;
}

// The number can change while the delay runs, and the latest one wins: moving straight from tip 3
// to tip 4 after 200 ms shows tip 4 at 500 ms, not at 700 ms.
void ButtonTips::requestTip(std::optional<int> number, QPoint pointTwips) {
    if (number)
        requested_ = *number;
    y_ = pointTwips.y();
    // Enabling a running timer leaves its countdown as it is.
    if (!showDelay.isActive())
        showDelay.start();
}

// Forgetting the shown number is what lets the same tip appear again when the pointer comes back.
// The requested number stays.
void ButtonTips::HideTip() {
    tipLabel_->hide();
    showDelay.stop();
    displayTime.stop();
    shown_ = kNone;
}

void ButtonTips::ShowTip() {
    if (requested_ == shown_)
        return;
    // Set before the placement is known, so a number without a tip also counts as shown and is not
    // looked up again until the number changes or HideTip resets it.
    shown_ = requested_;
    const std::optional<TipPlacement> place = placement_(requested_, y_);
    if (!place)
        return;
    twips::place(tipLabel_, place->left, place->top, place->width, place->height);
    tipLabel_->setText(place->text);
    tipLabel_->raise();
    tipLabel_->show();
}

void ButtonTips::showDelayElapsed() {
    showDelay.stop();
    if (!tipsOn_())
        return;
    ShowTip();
    // Runs even when ShowTip returned early, so continued movement over the same control gives a
    // visible tip another 5000 ms.
    displayTime.start();
}

void ButtonTips::displayTimeElapsed() {
    displayTime.stop();
    tipLabel_->hide();
}

}  // namespace mv
