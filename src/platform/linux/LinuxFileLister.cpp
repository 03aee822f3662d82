#include "platform/linux/LinuxFileLister.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace mv {

Result<QStringList> LinuxFileLister::subdirectories(const QString& dir) {
    QDir d(dir);
    if (!d.exists()) return Failure::of(Err::PathNotFound);
    QStringList out;
    for (const QFileInfo& fi : d.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden |
                                               QDir::NoSymLinks))
        out << fi.absoluteFilePath();
    return out;
}

Result<QStringList> LinuxFileLister::matchingFiles(const QString& dir, const QString& patternText) {
    QStringList patterns = patternText.split(QLatin1Char(';'));
    patterns.removeAll(QString());
    QDir d(dir);
    if (!d.exists()) return Failure::of(Err::PathNotFound);
    d.setNameFilters(patterns);
    return d.entryList(QDir::Files | QDir::Hidden | QDir::System);
}

Result<FileStat> LinuxFileLister::stat(const QString& path) {
    QFileInfo fi(path);
    if (!fi.exists()) return Failure::of(Err::FileNotFound);
    FileStat s;
    s.size = fi.size();
    s.lastWrite = fi.lastModified();
    return s;
}

bool LinuxFileLister::isDirectory(const QString& path) { return QFileInfo(path).isDir(); }

}  // namespace mv
