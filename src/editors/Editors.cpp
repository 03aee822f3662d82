#include "editors/Editors.h"

#include <QAction>

#include "editors/FileRestrictionsEditor.h"
#include "editors/PatternsEditor.h"
#include "forms/Form1.h"

namespace mv {

void attachEditors(Form1& form) {
    new PatternsEditor(form);
    QObject::connect(form.mnuOptionsAdvanced, &QAction::triggered, &form,
                     [&form] { mnuOptionsAdvanced_Click(form); });
}

}  // namespace mv
