// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/scan/DriveCheck.h"

#include "core/platform/Platform.h"
#include "core/shell/Guard.h"

namespace mv {

namespace {
// The smallest medium whose file systems use clusters of 2,048 bytes or more:
// FAT from 64 MB on, the others larger still. A floppy or a small memory card
// is below it.
constexpr qint64 kLargeMedium = qint64(64) << 20;
}  // namespace

bool DriveOK(const QString& root) {
    Guard guard(QStringLiteral("DriveOK"));
    VolumeService& volumes = platform().volumes();
    switch (volumes.driveType(root)) {
        case DriveType::Fixed:
            return true;
        case DriveType::Removable:
            // Told by the device list, so that building the drive list never
            // waits on a mounted file system; no medium counts as small.
            return volumes.mediumBytes(root) >= kLargeMedium;
        default:
            return false;
    }
}

bool scanCriteriaMissing(int patternCount, bool anyDriveTicked) {
    const char* message = nullptr;
    if (patternCount == 0)
        message = "There are no search patterns in the File Patterns screen.";
    else if (!anyDriveTicked)
        message = "There are no drives selected in the File Patterns screen.";
    if (!message)
        return false;
    messageBox(QString::fromLatin1(message), Buttons::Ok, Icon::Critical);
    return true;
}

}  // namespace mv
