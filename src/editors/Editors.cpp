#include "editors/Editors.h"

#include <QAction>

#include "assist/WindowTips.h"

#include "editors/FileRestrictionsEditor.h"
#include "editors/PatternsEditor.h"
#include "forms/Form1.h"

namespace mv {

void attachEditors(Form1& form) {
    new PatternsEditor(form);
    QObject::connect(form.mnuOptionsAdvanced, &QAction::triggered, &form,
                     [&form] { attachRestrictionsTips(*mnuOptionsAdvanced_Click(form), form); });
}

}  // namespace mv
