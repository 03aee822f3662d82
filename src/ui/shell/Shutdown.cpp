// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/Shutdown.h"

#include <QCoreApplication>

#include "core/platform/MessageService.h"
#include "core/shell/ConfigFile.h"
#include "core/shell/RunOnStartup.h"
#include "core/shell/SettingsModel.h"

namespace mv {

// Settles what becomes of changed settings when the window closes or the user saves from the menu.
// A true result here lets MainShell run unloadWindow, which brings the start-at-log-on entry in
// line itself, whereas saveSettings has to do so before it saves.
bool QueryUnload(SettingsModel& settings) {
    if (!settings.flags().SettingsChanged)
        return true;
    switch (messageBox(QStringLiteral("Do you want to Save changes?"), Buttons::YesNoCancel,
                       Icon::Exclamation)) {
        case Answer::Yes:
            SaveDataBase(settings.values(), settings.flags());
            return true;
        case Answer::No:
            reloadStoredSettings(settings);
            return true;
        // Any answer but Yes or No ends here, and MainShell then ignores the close event.
        default:
            return false;
    }
}

void reloadStoredSettings(SettingsModel& settings) {
    // Emptied first, so that entries added since the last save cannot remain beside the stored
    // ones.
    settings.clearLists();
    GetDataBase(settings);
}

void saveSettings(SettingsModel& settings) {
    if (messageBox(QStringLiteral("Are you sure you want to Save changes?"), Buttons::YesNo,
                   Icon::Exclamation) != Answer::Yes)
        return;
    applyRunOnStartup(settings);
    SaveDataBase(settings.values(), settings.flags());
}

void applyRunOnStartup(const SettingsModel& settings) {
    CheckStartUp(settings.values().ScheduleEnable, QCoreApplication::applicationFilePath());
}

}  // namespace mv
