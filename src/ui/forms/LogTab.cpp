#include "ui/forms/LogTab.h"

#include <QListWidget>

#include "ui/forms/Fonts.h"
#include "ui/forms/FormKit.h"

namespace mv {

LogTab::LogTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LogTab"));
    twips::setOrigin(this, {0, forms::kTabStripTwips});
    List1 = forms::control<QListWidget>(this, QStringLiteral("List1"), 120, 480, 9590, 5000);
    List1->setAccessibleName(QStringLiteral("Activity log"));
    List1->setFont(fonts::sans(9));
    // Lines are never cut: the horizontal scroll bar reaches the end of the
    // longest one.
    List1->setTextElideMode(Qt::ElideNone);
    List1->setWordWrap(false);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

}  // namespace mv
