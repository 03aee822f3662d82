/*
 * Runs the platform's autostart clean-up on every check, then creates an entry for the executable
 * only when the box state is 1.
 */
#include "shell/RunOnStartup.h"

#include "platform/Platform.h"
#include "shell/Guard.h"

namespace mv {

void CleanDrive() {
    Guard guard(QStringLiteral("CleanDrive"), {Err::FileNotFound});
    guard.check(platform().autostart().clean());
}

void CheckStartUp(int boxState, const QString& executable) {
    Guard guard(QStringLiteral("CheckStartUp"));
    CleanDrive();
    if (boxState == 1)
        guard.check(platform().autostart().create(executable));
}

}  // namespace mv
