// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/linux/LinuxVolumes.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QDir>
#include <QHash>
#include <cerrno>
#include <climits>

#include "core/platform/NativePath.h"

namespace mv {

namespace {

QByteArray readAllFrom(int fd) {
    QByteArray text;
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return text;
    // A proc file reports no size: read until the end.
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return text;
        text.append(buffer, n);
    }
}

// The first bytes of a small file, such as a sysfs attribute.
QByteArray readSmallFile(const QByteArray& path) {
    const FileDescriptor fd(::open(path.constData(), O_RDONLY | O_CLOEXEC));
    char buffer[64];
    const ssize_t n = fd.get() < 0 ? -1 : ::read(fd.get(), buffer, sizeof buffer);
    return n > 0 ? QByteArray(buffer, n).trimmed() : QByteArray();
}

}  // namespace

BlockFacts sysfsBlockFacts(const QByteArray& sysRoot, quint32 major, quint32 minor) {
    const QByteArray links = sysRoot + "/dev/block/";
    const QByteArray node = links + QByteArray::number(major) + ':' + QByteArray::number(minor);
    char target[PATH_MAX];
    const ssize_t n = ::readlink(node.constData(), target, sizeof target);
    if (n <= 0 || size_t(n) >= sizeof target)
        return {};
    // The link leads, relative to its own directory, through real directories
    // only: the device's path is formed here instead of resolving each of its
    // components as a possible link.
    const QByteArray link(target, n);
    const QByteArray device =
        toNativePath(QDir::cleanPath(fromNativePath(link.startsWith('/') ? link : links + link)));
    // A partition's own directory lies inside its disk's.
    QByteArray disk = device;
    if (::access((device + "/partition").constData(), F_OK) == 0)
        disk.truncate(qMax<qsizetype>(0, device.lastIndexOf('/')));
    BlockFacts facts;
    facts.removable = readSmallFile(disk + "/removable") == "1" || device.contains("/usb");
    // In sectors of 512 bytes, whatever the device's own sector size.
    facts.bytes = readSmallFile(device + "/size").toLongLong() * 512;
    return facts;
}

LinuxVolumes::LinuxVolumes() : mountInfo_(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC)) {}

QList<LinuxVolumes::Drive> LinuxVolumes::drives() {
    const std::lock_guard lock(mutex_);
    pollfd changed{mountInfo_.get(), POLLPRI, 0};
    if (drives_ && mountInfo_.get() >= 0 && ::poll(&changed, 1, 0) == 0)
        return *drives_;
    drives_.emplace();
    // Bind mounts show one device at many points: its disk is asked once.
    QHash<quint64, BlockFacts> facts;
    const auto blockFacts = [&facts](const MountEntry& e) {
        const quint64 device = quint64(e.major) << 32 | e.minor;
        auto known = facts.constFind(device);
        if (known == facts.cend())
            known = facts.insert(device, sysfsBlockFacts("/sys", e.major, e.minor));
        return *known;
    };
    for (const MountEntry& e : drivesOf(parseMountInfo(readAllFrom(mountInfo_.get())))) {
        const DriveType type = classifyMount(e, blockFacts);
        drives_->append({e, type, type == DriveType::Removable ? blockFacts(e).bytes : 0});
    }
    return *drives_;
}

QStringList LinuxVolumes::mountPoints() {
    QStringList points;
    for (const Drive& d : drives())
        points.append(d.mount.mountPoint);
    return points;
}

QList<Volume> LinuxVolumes::volumes() {
    QList<Volume> list;
    for (const Drive& d : drives())
        list.append({d.mount.mountPoint, d.type});
    return list;
}

DriveType LinuxVolumes::driveType(const QString& root) {
    const QString clean = QDir::cleanPath(root);
    for (const Drive& d : drives())
        if (d.mount.mountPoint == clean)
            return d.type;
    return DriveType::NoRootDir;
}

Result<qint64> LinuxVolumes::allocationUnit(const QString& root) {
    const QString clean = QDir::cleanPath(root);
    if (!mountPoints().contains(clean))
        return Failure::of(Err::DeviceUnavailable);
    struct statvfs s {};
    if (::statvfs(toNativePath(clean).constData(), &s) != 0)
        return Failure::of(Err::DeviceUnavailable);
    return qint64(s.f_frsize);
}

qint64 LinuxVolumes::mediumBytes(const QString& root) {
    const QString clean = QDir::cleanPath(root);
    for (const Drive& d : drives())
        if (d.mount.mountPoint == clean)
            return d.bytes;
    return 0;
}

QString LinuxVolumes::volumeOf(const QString& path) {
    return longestMountPrefix(mountPoints(), QDir::cleanPath(path));
}

}  // namespace mv
