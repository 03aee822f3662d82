#include "core/scan/DriveCheck.h"

#include "core/platform/Platform.h"
#include "core/shell/Guard.h"

namespace mv {

namespace {
constexpr qint64 kLargeClusters = 2048;
}  // namespace

bool DriveOK(const QString& root) {
    Guard guard(QStringLiteral("DriveOK"));
    VolumeService& volumes = platform().volumes();
    switch (volumes.driveType(root)) {
        case DriveType::Fixed:
            return true;
        case DriveType::Removable: {
            // No disk in the drive counts as small clusters, without a message.
            const Result<qint64> unit = volumes.allocationUnit(root);
            return unit.ok() && *unit >= kLargeClusters;
        }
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
