// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/linux/ListedFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "core/platform/linux/StatIdentity.h"

namespace mv {

// Ties a removal to an open directory descriptor: the first function splits the path and opens its
// directory, the second looks the name up through that descriptor just before the file is acted
// on.
Result<ListedFile> openListedDirectory(const QString& path, const FileIdentity& seen) {
    auto components = pathComponents(path);
    if (!components)
        return components.failure();
    if (components->isEmpty())
        return failureAt(Err::BadFileName, path);
    ListedFile file;
    file.directory = *components;
    // Components a, b, c leave a, b as the directory and c as the name; the empty case was refused
    // above, as takeLast needs an element.
    file.name = file.directory.takeLast();
    file.path = path;
    file.identity = seen;
    auto dir = openDirectoryNoFollow(file.directory);
    if (!dir)
        return dir.failure();
    file.dir = std::move(dir).value();
    return file;
}

Status checkStillListed(const ListedFile& file, quint64* links) {
    struct stat st {};
    if (::fstatat(file.dir.get(), file.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errnoFailureAt(errno, file.path);
    // A link put in the file's place is judged as itself, not by its target.
    if (S_ISDIR(st.st_mode) || identityOf(st) != file.identity)
        return Failure::of(Err::PathFileAccessError,
                           QStringLiteral("The file has changed since the scan: ") + file.path);
    if (links)
        *links = quint64(st.st_nlink);
    return {};
}

}  // namespace mv
