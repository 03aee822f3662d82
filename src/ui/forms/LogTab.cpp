// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/forms/LogTab.h"

#include <QListWidget>

#include "ui/forms/Fonts.h"
#include "ui/forms/FormKit.h"

namespace mv {

LogTab::LogTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LogTab"));
    twips::setOrigin(this, {0, forms::kTabStripTwips});
    logList = forms::control<QListWidget>(this, QStringLiteral("List1"), 120, 480, 9590, 5000);
    logList->setAccessibleName(QStringLiteral("Activity log"));
    logList->setFont(fonts::sans(9));
    // Lines are never cut: the horizontal scroll bar reaches the end of the
    // longest one.
    logList->setTextElideMode(Qt::ElideNone);
    logList->setWordWrap(false);
    logList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

}  // namespace mv
