// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/platform/Volumes.h"

namespace mv {

// One line of /proc/self/mountinfo.
struct MountEntry {
    QString mountPoint;  // octal escapes (\040 for a blank) decoded
    QString fileSystem;  // "ext4", "fuse.sshfs"
    QString source;      // "/dev/sda1", "server:/export"
    quint32 major = 0;   // device numbers of the mounted file system
    quint32 minor = 0;
};

// Parses the text of /proc/self/mountinfo; lines it cannot read are left out.
QList<MountEntry> parseMountInfo(const QByteArray& text);

// What the block device behind a mount is, as far as the type of a drive
// depends on it.
struct BlockFacts {
    bool removable = false;  // the disk says so, or it sits on USB
    qint64 bytes = 0;        // of the device (the partition, for a partition)
};

// The drive type of a mounted file system. blockFacts is asked only for the
// local-disk file systems, where the disk decides between fixed and removable.
DriveType classifyMount(const MountEntry& entry,
                        const std::function<BlockFacts(const MountEntry&)>& blockFacts);

// The mount points as drives: one per mount point (a later mount over the same
// point hides the earlier one), ordered by path.
QList<MountEntry> drivesOf(QList<MountEntry> entries);

// The mount point among mountPoints that is the longest prefix of path, by
// whole components; "/" when none is.
QString longestMountPrefix(const QStringList& mountPoints, const QString& path);

}  // namespace mv
