// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/shell/RunOnStartup.h"

#include "core/platform/Platform.h"
#include "core/shell/Guard.h"

namespace mv {

void CleanDrive() {
    // FileNotFound is named to the guard because having no entry to remove is an ordinary outcome.
    Guard guard(QStringLiteral("CleanDrive"), {Err::FileNotFound});
    guard.check(platform().autostart().clean());
}

void CheckStartUp(int boxState, const QString& executable) {
    Guard guard(QStringLiteral("CheckStartUp"));
    // Runs for every state: 0 and 2 only remove, 1 then writes the entry afresh.
    CleanDrive();
    if (boxState == 1)
        guard.check(platform().autostart().create(executable));
}

}  // namespace mv
