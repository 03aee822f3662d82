#include "core/platform/PrivateDirectory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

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

Result<QString> runtimeDirectory() {
    const QString given = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!given.isEmpty() && QDir::isAbsolutePath(given)) {
        // Never created: a missing runtime directory is not ours to make.
        struct stat status {};
        if (::lstat(QFile::encodeName(given).constData(), &status) == 0 && privateDirectory(given))
            return given;
    }
    return privateDirectory(QDir::tempPath() + QStringLiteral("/morvantis-") +
                            QString::number(::geteuid()));
}

}  // namespace mv
