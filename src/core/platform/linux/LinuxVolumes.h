// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <mutex>
#include <optional>

#include "core/platform/Volumes.h"
#include "core/platform/linux/FileDescriptor.h"
#include "core/platform/linux/MountTable.h"

namespace mv {

// What sysfs under sysRoot ("/sys") tells of the disk behind the block device
// major:minor; nothing when it does not know the device.
BlockFacts sysfsBlockFacts(const QByteArray& sysRoot, quint32 major, quint32 minor);

// Mounted volumes from /proc/self/mountinfo. The table is read again only
// after the kernel reports a change in it, so that a volume mounted or taken
// away during a run is seen without reading the table for every question.
// Only allocationUnit() asks a mounted file system itself; everything else
// reads the mount table and sysfs. Safe to use from several threads.
class LinuxVolumes : public VolumeService {
  public:
    LinuxVolumes();

    QList<Volume> volumes() override;
    DriveType driveType(const QString& root) override;
    // Fails with 68 when root is not (or no longer) a mount point.
    Result<qint64> allocationUnit(const QString& root) override;
    // Known for removable drives only, from sysfs.
    qint64 mediumBytes(const QString& root) override;
    QString volumeOf(const QString& path) override;

  private:
    struct Drive {
        MountEntry mount;
        DriveType type;
        qint64 bytes;
    };
    QList<Drive> drives();
    QStringList mountPoints();

    // Kept open: a change of the mount table shows as a priority event on it.
    FileDescriptor mountInfo_;
    std::mutex mutex_;  // over drives_
    std::optional<QList<Drive>> drives_;
};

}  // namespace mv
