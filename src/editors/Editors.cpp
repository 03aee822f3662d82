/*
 * Connects the main form to its two editors: the pattern editor is built at once, the restrictions
 * dialog on each trigger of the Advanced action, after which its tips are attached.
 */
#include "editors/Editors.h"

#include <QAction>

#include "assist/WindowTips.h"

#include "editors/FileRestrictionsEditor.h"
#include "editors/PatternsEditor.h"
#include "forms/Form1.h"

namespace mv {

void attachEditors(Form1& form, ProcessSettings& process, SettingsFlags& flags) {
    new PatternsEditor(form, process, flags);
    // The lambda holds process and flags by reference, so both must live as long as form, whose
    // destruction ends the connection.
    QObject::connect(
        form.mnuOptionsAdvanced, &QAction::triggered, &form, [&form, &process, &flags] {
            attachRestrictionsTips(*mnuOptionsAdvanced_Click(form, process, flags), form);
        });
}

}  // namespace mv
