// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/assist/HelpMenu.h"

#include <QAction>

#include "core/platform/Platform.h"
#include "ui/forms/MainWindow.h"

namespace mv {

namespace {

// Takes a plain function pointer, so the lambdas passed in must capture nothing. The action is
// sender and context alike, and the connection ends with it.
void onTrigger(QAction* item, void (*show)()) {
    QObject::connect(item, &QAction::triggered, item, show);
}

}  // namespace

// The help service is looked up at each click, not while attaching, so the menu holds no reference
// to it.
void attachHelpMenu(MainWindow& form) {
    onTrigger(form.helpContentsAction, [] { platform().help().showContents(); });
    onTrigger(form.kwikStartAction, [] { platform().help().showContext(2); });
    onTrigger(form.dataRecoveryAction, [] { platform().help().showContext(9); });
    onTrigger(form.helpSearchAction, [] { platform().help().showIndex(); });
    onTrigger(form.techSupportAction, [] { platform().help().showContext(8); });
    onTrigger(form.disclaimerAction, [] { platform().help().showContext(11); });
}

}  // namespace mv
