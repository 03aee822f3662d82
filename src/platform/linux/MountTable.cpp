/*
 * Turns the text of mountinfo into mount entries, reduces them to one per mount point, gives an
 * entry its drive type and finds the mount point a path lies under. The functions keep no state
 * and open no files; what must be asked of a block device comes in through the blockFacts
 * callback. The usual path is parseMountInfo, then drivesOf, then classifyMount for each entry
 * that remains.
 */
#include "platform/linux/MountTable.h"

#include <QSet>
#include <algorithm>

#include "platform/NativePath.h"

namespace mv {

namespace {

// Decodes the \ooo escapes the kernel writes for blanks, tabs, newlines and
// backslashes in mount points.
QByteArray unescape(const QByteArray& field) {
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // An escape needs three more bytes: in "My\040Disk" the digits 040 are octal for 32, a
        // blank, and i skips past them. A backslash without three octal digits is copied as it is.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const QByteArray digits = field.mid(i + 1, 3);
            bool ok = digits.size() == 3;
            for (char c : digits)
                ok = ok && c >= '0' && c <= '7';
            if (ok) {
                out += char(digits.toInt(nullptr, 8));
                i += 3;
                continue;
            }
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
    for (const QByteArray& line : text.split('\n')) {
        // id parent major:minor root mount-point options [optional...] - type source super
        const QList<QByteArray> fields = line.split(' ');
        // The number of optional fields varies, so type and source are found from the lone dash.
        // In "29 1 8:2 / / rw shared:1 - ext4 /dev/sda2 rw" the dash is field 7, the type 8 and
        // the source 9. Six fixed fields come first, so a dash before index 6 marks a malformed
        // line.
        const qsizetype dash = fields.indexOf(QByteArray("-"));
        if (fields.size() < 5 || dash < 6 || dash + 2 >= fields.size())
            continue;
        const QList<QByteArray> numbers = fields[2].split(':');
        if (numbers.size() != 2)
            continue;
        MountEntry e;
        e.major = numbers[0].toUInt();
        e.minor = numbers[1].toUInt();
        // Decoded after the split, since a decoded blank would have cut the field in two.
        e.mountPoint = fromNativePath(unescape(fields[4]));
        e.fileSystem = QString::fromUtf8(fields[dash + 1]);
        e.source = fromNativePath(unescape(fields[dash + 2]));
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
        // The callback runs for this group alone; the other types are settled by name.
        return blockFacts(entry).removable ? DriveType::Removable : DriveType::Fixed;
    }
    return DriveType::Unknown;
}

QList<MountEntry> drivesOf(QList<MountEntry> entries) {
    QList<MountEntry> drives;
    QSet<QString> seen;
    // Walked backwards because a later mount on the same place covers the earlier one, so the
    // first entry met for a mount point is the one in effect.
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (seen.contains(it->mountPoint))
            continue;
        seen.insert(it->mountPoint);
        drives.append(*it);
    }
    std::sort(drives.begin(), drives.end(),
              [](const MountEntry& a, const MountEntry& b) { return a.mountPoint < b.mountPoint; });
    return drives;
}

QString longestMountPrefix(const QStringList& mountPoints, const QString& path) {
    QString best = QStringLiteral("/");
    for (const QString& point : mountPoints) {
        if (point.size() <= best.size())
            continue;
        // The character after the prefix must be a slash: for "/mnt/usb2/a" the point "/mnt/usb"
        // is passed over and "/mnt" can win. With no match the answer stays "/".
        if (path == point ||
            (path.startsWith(point) && path.size() > point.size() && path[point.size()] == u'/'))
            best = point;
    }
    return best;
}

}  // namespace mv
