#include "platform/linux/LinuxRemover.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "platform/linux/LinuxTrash.h"
#include "platform/linux/ListedFile.h"

namespace mv {

Status LinuxRemover::remove(const QString& path, const FileIdentity& seen) {
    auto file = openListedFile(path, seen);
    if (!file)
        return file.failure();
    if (::unlinkat(file->dir.get(), file->name.constData(), 0) != 0)
        return errnoFailureAt(errno, path);
    return {};
}

Status LinuxRemover::moveToTrash(const QString& path, const FileIdentity& seen) {
    auto file = openListedFile(path, seen);
    if (!file)
        return file.failure();
    return trash::moveListedFile(*file);
}

bool LinuxRemover::canTrash(const QString& path) {
    return trash::canTake(path);
}

Result<bool> LinuxRemover::isGone(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0)
        return false;
    if (errno == ENOENT || errno == ENOTDIR)
        return true;
    return errnoFailureAt(errno, path);
}

}  // namespace mv
