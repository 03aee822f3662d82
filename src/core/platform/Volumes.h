// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>

#include "core/platform/Failure.h"

namespace mv {

// Drive types with the numbers the platform's drive-type query answers.
enum class DriveType {
    Unknown = 0,
    NoRootDir = 1,
    Removable = 2,
    Fixed = 3,
    Remote = 4,
    CdRom = 5,
    RamDisk = 6
};

struct Volume {
    QString root;  // the mount point: "/", "/home", "/media/usb"
    DriveType type = DriveType::Unknown;
};

// The mounted volumes ("drives") of the system.
class VolumeService {
  public:
    virtual ~VolumeService() = default;
    // Every mounted volume, ordered by its root path.
    virtual QList<Volume> volumes() = 0;
    virtual DriveType driveType(const QString& root) = 0;
    // Allocation unit in bytes; fails with 68 when the volume is gone. The
    // only question here that the mounted file system itself answers.
    virtual Result<qint64> allocationUnit(const QString& root) = 0;
    // The size in bytes of the medium in the drive behind the volume at root,
    // as the system's device list tells it; 0 when the drive holds none or
    // the size is not known.
    virtual qint64 mediumBytes(const QString& root) = 0;
    // The root of the volume that holds path (the longest mount-point prefix).
    virtual QString volumeOf(const QString& path) = 0;
};

}  // namespace mv
