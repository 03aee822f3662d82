// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/removal/RecycleBinWarning.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "core/removal/RemovalTexts.h"
#include "core/shell/Guard.h"
#include "core/shell/SettingsModel.h"
#include "ui/forms/RecycleBinDialog.h"

namespace mv {

// Asks for confirmation before files go to the trash, unless the setting already switches the
// question off. The dialog runs modally, and its button handlers write the answer into a local
// variable that is returned afterwards. The check box acts on the settings at once, independently
// of that answer.
int RecycleBinWarning(QWidget* parent, QAction* warningMark, SettingsModel& settings) {
    Guard guard(QStringLiteral("RecycleBinWarning"));
    if (settings.values().gRBMessage == 1)
        return WarningAnswer::Ok;
    // Stays in place when the dialog ends without either answer button being clicked.
    int answer = WarningAnswer::Closed;
    RecycleBinDialog dialog(parent);
    dialog.messageText->setText(recycleBinWarningText());
    QObject::connect(dialog.answerButtons[0], &QPushButton::clicked, &dialog, [&] {
        answer = WarningAnswer::Ok;
        dialog.accept();
    });
    QObject::connect(dialog.answerButtons[1], &QPushButton::clicked, &dialog, [&] {
        answer = WarningAnswer::Cancel;
        dialog.reject();
    });
    // The mark follows the value (checked while the warning is shown), so the
    // two cannot drift apart however often the box is ticked.
    QObject::connect(dialog.dontShowAgainBox, &QCheckBox::clicked, &dialog,
                     [&, warningMark](bool ticked) {
                         // The value and the mark are opposites: ticking stores 1 and clears the
                         // mark, unticking stores 0 and sets it again.
                         settings.setTrashMessage(ticked ? 1 : 0);
                         if (warningMark)
                             warningMark->setChecked(!ticked);
                         settings.flags().SettingsChanged = true;
                     });
    dialog.centreOnScreen();
    dialog.exec();
    return answer;
}

}  // namespace mv
