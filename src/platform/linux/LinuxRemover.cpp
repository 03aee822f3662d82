#include "platform/linux/LinuxRemover.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/linux/LinuxTrash.h"
#include "platform/linux/ListedFile.h"

namespace mv {

namespace {

// The outcome of a step on a listed file whose directory is open: after a
// failure, whether its entry is gone is asked of that same directory.
RemovalOutcome outcomeOf(const ListedFile& file, Status failure) {
    if (!failure)
        return {};
    struct stat st {};
    if (::fstatat(file.dir.get(), file.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return {std::move(failure), false};
    if (errno == ENOENT)
        return {std::move(failure), true};
    return {std::move(failure), false, errnoFailureAt(errno, file.path)};
}

}  // namespace

RemovalOutcome LinuxRemover::remove(const QString& path, const FileIdentity& seen) {
    auto file = openListedDirectory(path, seen);
    if (!file)
        return file.failure();
    Status failure = checkStillListed(*file);
    if (!failure && ::unlinkat(file->dir.get(), file->name.constData(), 0) != 0)
        failure = errnoFailureAt(errno, path);
    return outcomeOf(*file, std::move(failure));
}

RemovalOutcome LinuxRemover::moveToTrash(const QString& path, const FileIdentity& seen) {
    auto file = openListedDirectory(path, seen);
    if (!file)
        return file.failure();
    Status failure = checkStillListed(*file);
    if (!failure)
        failure = trash::moveListedFile(*file);
    return outcomeOf(*file, std::move(failure));
}

bool LinuxRemover::canTrash(const QString& path) {
    return trash::canTake(path);
}

}  // namespace mv
