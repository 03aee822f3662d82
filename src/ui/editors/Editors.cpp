#include "ui/editors/Editors.h"

#include <QAction>

#include "ui/assist/WindowTips.h"

#include "ui/editors/FileRestrictionsEditor.h"
#include "ui/editors/PatternsEditor.h"
#include "ui/forms/MainWindow.h"

namespace mv {

void attachEditors(Form1& form, ProcessSettings& process, SettingsFlags& flags) {
    new PatternsEditor(form, process, flags);
    QObject::connect(
        form.mnuOptionsAdvanced, &QAction::triggered, &form, [&form, &process, &flags] {
            attachRestrictionsTips(*mnuOptionsAdvanced_Click(form, process, flags), form);
        });
}

}  // namespace mv
