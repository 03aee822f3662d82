/*
 * Answers questions about mounted volumes from the kernel's mount table, which is parsed and
 * classified once and then kept until the kernel reports a change. Every query goes through
 * drives(), which polls the open mountinfo descriptor and reads it again when needed. Mount points
 * are compared as cleaned text, so symbolic links in a path are not resolved.
 */
#include "platform/linux/LinuxVolumes.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/NativePath.h"

namespace mv {

namespace {

QByteArray readAllFrom(int fd) {
    QByteArray text;
    // The descriptor stays open between reads, so each read has to start again at offset 0. With
    // an invalid descriptor this fails and the text is empty.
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

QByteArray readSmallFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(64).trimmed() : QByteArray();
}

// The disk behind a block device: removable when it says so or sits on USB.
BlockFacts sysfsBlockFacts(const MountEntry& entry) {
    const QString node = QStringLiteral("/sys/dev/block/%1:%2").arg(entry.major).arg(entry.minor);
    // For 8:1 the link may lead to a directory ending in block/sda/sda1. That one holds a file
    // named partition, so the removable flag is read one level up, in sda.
    const QString device = QFileInfo(node).canonicalFilePath();
    if (device.isEmpty())
        return {};
    // A partition's own directory lies inside its disk's.
    const QString disk = QFileInfo::exists(device + QStringLiteral("/partition"))
                             ? QFileInfo(device).path()
                             : device;
    BlockFacts facts;
    facts.removable = readSmallFile(disk + QStringLiteral("/removable")) == "1" ||
                      device.contains(QStringLiteral("/usb"));
    return facts;
}

}  // namespace

LinuxVolumes::LinuxVolumes() : mountInfo_(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC)) {}

const QList<LinuxVolumes::Drive>& LinuxVolumes::drives() {
    pollfd changed{mountInfo_.get(), POLLPRI, 0};
    // The kernel flags a changed mount table with POLLPRI on this descriptor, so a poll result of
    // 0 means the kept list still holds. A reload replaces the list and ends references returned
    // earlier.
    if (drives_ && mountInfo_.get() >= 0 && ::poll(&changed, 1, 0) == 0)
        return *drives_;
    drives_.emplace();
    for (const MountEntry& e : drivesOf(parseMountInfo(readAllFrom(mountInfo_.get()))))
        drives_->append({e, classifyMount(e, sysfsBlockFacts)});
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
    // cleanPath drops a trailing slash, so "/mnt/usb/" matches the entry "/mnt/usb".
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

QString LinuxVolumes::volumeOf(const QString& path) {
    return longestMountPrefix(mountPoints(), QDir::cleanPath(path));
}

}  // namespace mv
