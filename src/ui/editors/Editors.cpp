// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/editors/Editors.h"

#include <QAction>

#include "ui/assist/WindowTips.h"

#include "ui/editors/FileRestrictionsEditor.h"
#include "ui/editors/PatternsEditor.h"
#include "ui/forms/MainWindow.h"

namespace mv {

// Starts the pattern editor, which its constructor hands to the pattern list as a child, and opens
// a new restrictions dialog with its own tips at each trigger; the settings are captured by
// reference and must outlive the window.
void attachEditors(MainWindow& form, SettingsModel& settings) {
    new PatternsEditor(form, settings);
    QObject::connect(form.advancedAction, &QAction::triggered, &form, [&form, &settings] {
        attachRestrictionsTips(*openFileRestrictions(form, settings), form);
    });
}

}  // namespace mv
