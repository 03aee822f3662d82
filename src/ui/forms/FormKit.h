// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QWidget>

#include "ui/forms/Twips.h"

namespace mv::forms {

// Controls on a tab are given relative to the whole tab control, whose tab strip
// is this high; a tab page's twips origin lies this far above it.
constexpr int kTabStripTwips = 360;

// A dialog of fixed size with a title bar and a close box, and nothing else.
constexpr Qt::WindowFlags kFixedDialogFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// Creates a control with its form name (the object name that handlers and tests
// look it up by) at a twips rectangle of its parent.
template <class T, class... Args>
T* control(QWidget* parent, const QString& name, int left, int top, int width, int height,
           Args&&... args) {
    auto* widget = new T(std::forward<Args>(args)..., parent);
    widget->setObjectName(name);
    twips::place(widget, left, top, width, height);
    return widget;
}

// The form name of element index of a control array: "ScanButton(0)".
inline QString indexed(const QString& name, int index) {
    return QStringLiteral("%1(%2)").arg(name).arg(index);
}

}  // namespace mv::forms
