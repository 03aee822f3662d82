// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/editors/Editors.h"

#include <QAction>

#include "ui/assist/WindowTips.h"

#include "ui/editors/FileRestrictionsEditor.h"
#include "ui/editors/PatternsEditor.h"
#include "ui/forms/MainWindow.h"

namespace mv {

void attachEditors(MainWindow& form, ProcessSettings& process, SettingsFlags& flags) {
    new PatternsEditor(form, process, flags);
    QObject::connect(form.advancedAction, &QAction::triggered, &form, [&form, &process, &flags] {
        attachRestrictionsTips(*openFileRestrictions(form, process, flags), form);
    });
}

}  // namespace mv
