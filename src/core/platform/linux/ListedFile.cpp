#include "core/platform/linux/ListedFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace mv {

Result<ListedFile> openListedDirectory(const QString& path, const FileIdentity& seen) {
    auto components = pathComponents(path);
    if (!components)
        return components.failure();
    if (components->isEmpty())
        return failureAt(Err::BadFileName, path);
    ListedFile file;
    file.directory = *components;
    file.name = file.directory.takeLast();
    file.path = path;
    file.identity = seen;
    auto dir = openDirectoryNoFollow(file.directory);
    if (!dir)
        return dir.failure();
    file.dir = std::move(dir).value();
    return file;
}

Status checkStillListed(const ListedFile& file) {
    struct stat st {};
    if (::fstatat(file.dir.get(), file.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errnoFailureAt(errno, file.path);
    if (S_ISDIR(st.st_mode) || quint64(st.st_dev) != file.identity.device ||
        quint64(st.st_ino) != file.identity.inode)
        return Failure::of(Err::PathFileAccessError,
                           QStringLiteral("The file has changed since the scan: ") + file.path);
    return {};
}

}  // namespace mv
