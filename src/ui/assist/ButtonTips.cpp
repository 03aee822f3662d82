#include "ui/assist/ButtonTips.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QMouseEvent>

#include "ui/forms/Twips.h"

namespace mv {

ButtonTips::ButtonTips(QLabel* tipBox, Placement placement, std::function<bool()> tipsOn,
                       QObject* parent)
    : QObject(parent),
      ToolBoxTips(tipBox),
      placement_(std::move(placement)),
      tipsOn_(std::move(tipsOn)) {
    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer3.setObjectName(QStringLiteral("Timer3"));
    Timer1.setSingleShot(true);
    Timer3.setSingleShot(true);
    Timer1.setInterval(kShowDelayMs);
    Timer3.setInterval(kDisplayMs);
    connect(&Timer1, &QTimer::timeout, this, &ButtonTips::Timer1_Timer);
    connect(&Timer3, &QTimer::timeout, this, &ButtonTips::Timer3_Timer);
    Timer3.start();
    ToolBoxTips->hide();
    addHideControl(ToolBoxTips);
}

void ButtonTips::watch(QWidget* widget) {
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
    connect(widget, &QObject::destroyed, this, [this, widget] { tipControls_.remove(widget); });
}

void ButtonTips::addTipControl(QWidget* widget, int number) {
    addTipControl(widget, [number] { return std::optional<int>(number); });
}

void ButtonTips::addHideControl(QWidget* widget) {
    watch(widget);
}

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

void ButtonTips::requestTip(std::optional<int> number, QPoint pointTwips) {
    if (number)
        requested_ = *number;
    y_ = pointTwips.y();
    // Enabling a running timer leaves its countdown as it is.
    if (!Timer1.isActive())
        Timer1.start();
}

void ButtonTips::HideTip() {
    ToolBoxTips->hide();
    Timer1.stop();
    Timer3.stop();
    shown_ = kNone;
}

void ButtonTips::ShowTip() {
    if (requested_ == shown_)
        return;
    shown_ = requested_;
    const std::optional<TipPlacement> place = placement_(requested_, y_);
    if (!place)
        return;
    twips::place(ToolBoxTips, place->left, place->top, place->width, place->height);
    ToolBoxTips->setText(place->text);
    ToolBoxTips->raise();
    ToolBoxTips->show();
}

void ButtonTips::Timer1_Timer() {
    Timer1.stop();
    if (!tipsOn_())
        return;
    ShowTip();
    Timer3.start();
}

void ButtonTips::Timer3_Timer() {
    Timer3.stop();
    ToolBoxTips->hide();
}

}  // namespace mv
