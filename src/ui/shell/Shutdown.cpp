// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/Shutdown.h"

#include <QCoreApplication>

#include "core/platform/MessageService.h"
#include "core/shell/AppSettings.h"
#include "core/shell/ConfigFile.h"
#include "core/shell/RunOnStartup.h"
#include "ui/forms/FormSettings.h"

namespace mv {

bool QueryUnload(FormSettings& settings) {
    if (!settings.flags().SettingsChanged)
        return true;
    switch (messageBox(QStringLiteral("Do you want to Save changes?"), Buttons::YesNoCancel,
                       Icon::Exclamation)) {
        case Answer::Yes:
            SaveDataBase(settings.currentSettings(), settings.flags());
            return true;
        case Answer::No:
            reloadStoredSettings(settings);
            return true;
        default:
            return false;
    }
}

void reloadStoredSettings(FormSettings& settings) {
    settings.clearLists();
    GetDataBase(settings);
}

void saveSettings(FormSettings& settings) {
    if (messageBox(QStringLiteral("Are you sure you want to Save changes?"), Buttons::YesNo,
                   Icon::Exclamation) != Answer::Yes)
        return;
    applyRunOnStartup(settings);
    SaveDataBase(settings.currentSettings(), settings.flags());
}

void applyRunOnStartup(const FormSettings& settings) {
    CheckStartUp(settings.currentSettings().ScheduleEnable,
                 QCoreApplication::applicationFilePath());
}

}  // namespace mv
