#include "ui/assist/HelpMenu.h"

#include <QAction>

#include "ui/forms/MainWindow.h"
#include "core/platform/Platform.h"

namespace mv {

namespace {

void onTrigger(QAction* item, void (*show)()) {
    QObject::connect(item, &QAction::triggered, item, show);
}

}  // namespace

void attachHelpMenu(Form1& form) {
    onTrigger(form.mnuHelpContents, [] { platform().help().showContents(); });
    onTrigger(form.mnuHelpKwikStart, [] { platform().help().showContext(2); });
    onTrigger(form.mnuHelpDataRecovery, [] { platform().help().showContext(9); });
    onTrigger(form.mnuHelpSearch, [] { platform().help().showIndex(); });
    onTrigger(form.mnuHelpTechSupport, [] { platform().help().showContext(8); });
    onTrigger(form.mnuHelpDisclaimer, [] { platform().help().showContext(11); });
}

}  // namespace mv
