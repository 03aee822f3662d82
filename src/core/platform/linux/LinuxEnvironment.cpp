// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/linux/LinuxEnvironment.h"

#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/platform/NativePath.h"

namespace mv {

namespace {

QString withSlash(QString dir) {
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

// An installed program finds its shared files in <prefix>/share/morvantis.
// Its bin directory is no place for settings and logs even where it is
// writable (run by root, or installed under the home directory).
bool isInstalled(const QString& exeDir) {
    return QFileInfo(exeDir + QStringLiteral("/../share/morvantis")).isDir();
}

// MORVANTIS_HOME, else the executable's directory when it is writable and not
// an install (a portable copy), else the per-user data directory.
QString findProgramDir() {
    const QString home = qEnvironmentVariable("MORVANTIS_HOME");
    if (!home.isEmpty()) {
        QDir().mkpath(home);
        return withSlash(QDir(home).absolutePath());
    }
    const QString exeDir = QCoreApplication::applicationDirPath();
    if (!exeDir.isEmpty() && !isInstalled(exeDir) &&
        ::access(toNativePath(exeDir).constData(), W_OK) == 0)
        return withSlash(exeDir);
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share");
    const QString dir = data + QStringLiteral("/morvantis");
    QDir().mkpath(dir);
    return withSlash(dir);
}

}  // namespace

QString LinuxEnvironment::programDir() {
    if (programDir_.isEmpty())
        programDir_ = findProgramDir();
    return programDir_;
}

qint64 LinuxEnvironment::millisecondsSinceBoot() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

QDateTime LinuxEnvironment::now() {
    return QDateTime::currentDateTime();
}

QString LinuxEnvironment::rootTempCandidate() {
    return QStringLiteral("/tmp");
}

QString LinuxEnvironment::systemTempCandidate() {
    return QStringLiteral("/var/tmp");
}

QString LinuxEnvironment::systemVolume() {
    return QStringLiteral("/");
}

}  // namespace mv
