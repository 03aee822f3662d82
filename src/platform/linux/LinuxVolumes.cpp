#include "platform/linux/LinuxVolumes.h"

#include <sys/statvfs.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/NativePath.h"
#include "platform/linux/MountTable.h"

namespace mv {

namespace {

QList<MountEntry> currentDrives() {
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A proc file reports no size: read until the end.
    return drivesOf(parseMountInfo(file.readAll()));
}

QByteArray readSmallFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(64).trimmed() : QByteArray();
}

// The disk behind a block device: removable when it says so or sits on USB.
BlockFacts sysfsBlockFacts(const MountEntry& entry) {
    const QString node = QStringLiteral("/sys/dev/block/%1:%2").arg(entry.major).arg(entry.minor);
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

QStringList mountPoints(const QList<MountEntry>& drives) {
    QStringList points;
    for (const MountEntry& e : drives)
        points.append(e.mountPoint);
    return points;
}

}  // namespace

QList<Volume> LinuxVolumes::volumes() {
    QList<Volume> list;
    for (const MountEntry& e : currentDrives())
        list.append({e.mountPoint, classifyMount(e, sysfsBlockFacts)});
    return list;
}

DriveType LinuxVolumes::driveType(const QString& root) {
    const QString clean = QDir::cleanPath(root);
    for (const MountEntry& e : currentDrives())
        if (e.mountPoint == clean)
            return classifyMount(e, sysfsBlockFacts);
    return DriveType::NoRootDir;
}

Result<qint64> LinuxVolumes::allocationUnit(const QString& root) {
    const QString clean = QDir::cleanPath(root);
    if (!mountPoints(currentDrives()).contains(clean))
        return Failure::of(Err::DeviceUnavailable);
    struct statvfs s {};
    if (::statvfs(toNativePath(clean).constData(), &s) != 0)
        return Failure::of(Err::DeviceUnavailable);
    return qint64(s.f_frsize);
}

QString LinuxVolumes::volumeOf(const QString& path) {
    return longestMountPrefix(mountPoints(currentDrives()), QDir::cleanPath(path));
}

}  // namespace mv
