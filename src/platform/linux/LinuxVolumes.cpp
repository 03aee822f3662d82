#include "platform/linux/LinuxVolumes.h"

#include <sys/statvfs.h>

#include <QFile>
#include <QStorageInfo>

namespace mv {

QList<Volume> LinuxVolumes::volumes() {
    QList<Volume> list;
    for (const QStorageInfo& info : QStorageInfo::mountedVolumes())
        list.append({info.rootPath(), driveType(info.rootPath())});
    std::sort(list.begin(), list.end(),
              [](const Volume& a, const Volume& b) { return a.root < b.root; });
    return list;
}

DriveType LinuxVolumes::driveType(const QString& root) {
    const QByteArray fs = QStorageInfo(root).fileSystemType();
    if (fs == "tmpfs" || fs == "ramfs") return DriveType::RamDisk;
    if (fs == "ext4" || fs == "ext3" || fs == "ext2" || fs == "xfs" || fs == "btrfs" ||
        fs == "overlay")
        return DriveType::Fixed;
    return DriveType::Unknown;
}

Result<qint64> LinuxVolumes::allocationUnit(const QString& root) {
    struct statvfs s {};
    if (statvfs(QFile::encodeName(root).constData(), &s) != 0) return Failure::of(68);
    return qint64(s.f_frsize);
}

QString LinuxVolumes::volumeOf(const QString& path) {
    return QStorageInfo(path).rootPath();
}

}  // namespace mv
