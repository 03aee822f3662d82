// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/PrivateDirectory.h"

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QSysInfo>
#include <cerrno>
#include <cstring>

#include "core/platform/linux/XdgDirs.h"

namespace mv {

namespace {

Failure refused(const QString& path, const QString& why) {
    return Failure::of(Err::PermissionDenied, path + QLatin1Char(' ') + why);
}

}  // namespace

Result<QString> privateDirectory(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // The mode is given at creation, so the directory is never open to others;
    // an existing one is checked as it is, never repaired, since another user
    // may have put something into it while it was open.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return refused(path, QStringLiteral("cannot be created: ") +
                                 QString::fromLocal8Bit(std::strerror(errno)));
    struct stat status {};
    if (::lstat(native.constData(), &status) != 0)
        return refused(path, QStringLiteral("cannot be examined: ") +
                                 QString::fromLocal8Bit(std::strerror(errno)));
    if (S_ISLNK(status.st_mode))
        return refused(path, QStringLiteral("is a symbolic link"));
    if (!S_ISDIR(status.st_mode))
        return refused(path, QStringLiteral("is not a directory"));
    if (status.st_uid != ::geteuid())
        return refused(path, QStringLiteral("belongs to another user"));
    if ((status.st_mode & 077) != 0)
        return refused(path, QStringLiteral("is open to other users (mode %1)")
                                 .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0')));
    return path;
}

Result<QString> runtimeDirectory(qsizetype room) {
    QStringList refusals;
    // A directory too long for what goes into it is passed over as well.
    const auto fits = [&](const QString& dir) {
        if (QFile::encodeName(dir).size() + room < qsizetype(sizeof(sockaddr_un::sun_path)))
            return true;
        refusals << dir + QStringLiteral(" is too long for a socket address");
        return false;
    };
    const auto accept = [&](const QString& dir) {
        const Result<QString> made = privateDirectory(dir);
        if (!made)
            refusals << made.failure().description;
        return made.ok();
    };
    const QString given = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!given.isEmpty() && QDir::isAbsolutePath(given)) {
        // Never created: a missing runtime directory is not ours to make.
        struct stat status {};
        if (::lstat(QFile::encodeName(given).constData(), &status) == 0 && fits(given) &&
            privateDirectory(given))
            return given;
    }
    const QString uid = QString::number(::geteuid());
    const QString temporary = QDir::tempPath() + QStringLiteral("/morvantis-") + uid;
    if (fits(temporary) && accept(temporary))
        return temporary;
    // Another user may have made that one first: the user's own cache
    // directory is out of their reach. Named for the host, since a home
    // directory may be shared between machines.
    const QString cache = QDir::homePath() + QStringLiteral("/.cache");
    const QString own = cache + QStringLiteral("/morvantis-") + QSysInfo::machineHostName() +
                        QLatin1Char('-') + uid;
    if (fits(own) && !makeUserDirectories(cache) && accept(own))
        return own;
    return Failure::of(Err::PermissionDenied, refusals.join(QStringLiteral("; ")));
}

}  // namespace mv
