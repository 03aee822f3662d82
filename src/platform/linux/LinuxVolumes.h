#pragma once

#include "platform/Volumes.h"

namespace mv {

// Mounted volumes read from the mount table.
class LinuxVolumes : public VolumeService {
public:
    QList<Volume> volumes() override;
    DriveType driveType(const QString& root) override;
    Result<qint64> allocationUnit(const QString& root) override;
    QString volumeOf(const QString& path) override;
};

}  // namespace mv
