// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/linux/MountTable.h"

#include <QSet>
#include <QVarLengthArray>
#include <algorithm>

#include "core/platform/NativePath.h"

namespace mv {

namespace {

// Decodes the \ooo escapes the kernel writes for blanks, tabs, newlines and
// backslashes in mount points.
QByteArray unescape(QByteArrayView field) {
    // A field without a backslash holds no escape and is copied whole; the byte-by-byte loop runs
    // only for the others.
    if (!field.contains('\\'))
        return field.toByteArray();
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto octal = [&](qsizetype at) { return field[at] >= '0' && field[at] <= '7'; };
        // The bounds test comes first because octal() indexes the view unchecked; a backslash with
        // fewer than three octal digits after it is copied as it stands. For \040 the digits give
        // 0 << 6 | 4 << 3 | 0 = 32, a blank.
        if (field[i] == '\\' && i + 3 < field.size() && octal(i + 1) && octal(i + 2) &&
            octal(i + 3)) {
            out +=
                char((field[i + 1] - '0') << 6 | (field[i + 2] - '0') << 3 | (field[i + 3] - '0'));
            // Skips the three digits; the loop's own step then passes the backslash.
            i += 3;
            continue;
        }
        out += field[i];
    }
    return out;
}

bool isOneOf(const QString& value, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(),
                       [&](const char* n) { return value == QLatin1String(n); });
}

}  // namespace

QList<MountEntry> parseMountInfo(const QByteArray& text) {
    QList<MountEntry> entries;
    // Views into the text: the table is read at every start of the program.
    QVarLengthArray<QByteArrayView, 16> fields;
    for (QByteArrayView rest(text); !rest.isEmpty();) {
        const qsizetype end = rest.indexOf('\n');
        // A last line without a newline runs to the end of the text, and the empty rest then ends
        // the loop.
        const QByteArrayView line = rest.first(end < 0 ? rest.size() : end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        // id parent major:minor root mount-point options [optional...] - type source super
        fields.clear();
        for (QByteArrayView tail = line;;) {
            const qsizetype blank = tail.indexOf(' ');
            fields.append(tail.first(blank < 0 ? tail.size() : blank));
            if (blank < 0)
                break;
            tail = tail.sliced(blank + 1);
        }
        // The number of optional fields varies, so the type and source are found by counting from
        // the lone dash, not from the start of the line.
        const auto dash = std::find(fields.begin(), fields.end(), QByteArrayView("-"));
        const qsizetype at = dash - fields.begin();
        // Without a dash, at equals fields.size() and the last test rejects the line. In "36 35
        // 8:1 / /mnt rw - ext4 /dev/sda1 rw" the dash is at 6, the type at 7 and the source at 8.
        if (fields.size() < 5 || at < 6 || at + 2 >= fields.size())
            continue;
        const QByteArrayView numbers = fields[2];
        const qsizetype colon = numbers.indexOf(':');
        if (colon < 0 || numbers.indexOf(':', colon + 1) >= 0)
            continue;
        MountEntry e;
        e.major = numbers.first(colon).toUInt();
        e.minor = numbers.sliced(colon + 1).toUInt();
        e.mountPoint = fromNativePath(unescape(fields[4]));
        e.fileSystem = QString::fromUtf8(fields[at + 1]);
        e.source = fromNativePath(unescape(fields[at + 2]));
        if (!e.mountPoint.startsWith(QLatin1Char('/')))
            continue;
        entries.append(e);
    }
    return entries;
}

DriveType classifyMount(const MountEntry& entry,
                        const std::function<BlockFacts(const MountEntry&)>& blockFacts) {
    const QString& fs = entry.fileSystem;
    if (isOneOf(fs, {"tmpfs", "ramfs"}))
        return DriveType::RamDisk;
    if (isOneOf(fs, {"iso9660", "udf", "squashfs"}))
        return DriveType::CdRom;
    if (isOneOf(fs, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "ceph", "9p",
                     "glusterfs", "davfs", "lustre", "gpfs", "ocfs2", "gfs2"}) ||
        isOneOf(fs, {"fuse.sshfs", "fuse.rclone", "fuse.s3fs", "fuse.gvfsd-fuse", "fuse.davfs2",
                     "fuse.glusterfs", "fuse.cephfs", "fuse.curlftpfs", "fuse.gcsfuse",
                     "fuse.smbnetfs"}))
        return DriveType::Remote;
    if (isOneOf(fs, {"ext2", "ext3", "ext4", "xfs", "btrfs", "f2fs", "zfs", "jfs", "reiserfs",
                     "bcachefs", "nilfs2", "vfat", "msdos", "exfat", "ntfs", "ntfs3", "fuseblk",
                     "hfsplus", "overlay"})) {
        // An overlay or a pooled file system has no single disk behind it.
        if (isOneOf(fs, {"overlay", "zfs"}))
            return DriveType::Fixed;
        // The only call of blockFacts, so an empty function would throw here, though not for the
        // types answered above.
        return blockFacts(entry).removable ? DriveType::Removable : DriveType::Fixed;
    }
    return DriveType::Unknown;
}

QList<MountEntry> drivesOf(QList<MountEntry> entries) {
    QList<MountEntry> drives;
    QSet<QString> seen;
    // Walks backwards because a later mount stands later in the table: with /mnt listed first from
    // sda1 and then from sdb1, sdb1 is met first and sda1 is skipped.
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (seen.contains(it->mountPoint))
            continue;
        seen.insert(it->mountPoint);
        drives.append(*it);
    }
    // Mount points are unique by now, so no two entries tie and the unstable sort still gives one
    // fixed order.
    std::sort(drives.begin(), drives.end(),
              [](const MountEntry& a, const MountEntry& b) { return a.mountPoint < b.mountPoint; });
    return drives;
}

QString longestMountPrefix(const QStringList& mountPoints, const QString& path) {
    // Starting from "/" means that an empty or one-character point is never compared.
    QString best = QStringLiteral("/");
    for (const QString& point : mountPoints) {
        if (point.size() <= best.size())
            continue;
        // The character after the prefix must be a slash: /mnt/a matches /mnt/a/x but not /mnt/ab.
        // A point must therefore come without a trailing slash, or paths below it would not match.
        if (path == point ||
            (path.startsWith(point) && path.size() > point.size() && path[point.size()] == u'/'))
            best = point;
    }
    return best;
}

}  // namespace mv
