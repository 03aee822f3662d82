#pragma once

#include "platform/Volumes.h"

namespace mv {

// Mounted volumes read from /proc/self/mountinfo each time they are asked
// for, so that a volume mounted or taken away during a run is seen.
class LinuxVolumes : public VolumeService {
  public:
    QList<Volume> volumes() override;
    DriveType driveType(const QString& root) override;
    // Fails with 68 when root is not (or no longer) a mount point.
    Result<qint64> allocationUnit(const QString& root) override;
    QString volumeOf(const QString& path) override;
};

}  // namespace mv
