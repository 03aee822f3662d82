// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/linux/LinuxFileChecks.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

#include "core/platform/linux/FileDescriptor.h"

namespace mv {

namespace {

qint64 nanoseconds(const statx_timestamp& t) {
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

bool isNumber(const char* name) {
    if (*name == 0)
        return false;
    for (; *name; ++name)
        if (*name < '0' || *name > '9')
            return false;
    return true;
}

// Adds the regular files that the descriptors listed in fdDir (a process's
// "fd" directory) refer to.
void addOpenFiles(int fdDir, OpenFileSet& set) {
    DIR* dir = ::fdopendir(fdDir);
    if (!dir) {
        ::close(fdDir);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (!isNumber(entry->d_name))
            continue;
        ++set.descriptors;
        // Each entry leads to the open file itself. Only what the system has
        // at hand is asked for: a network or FUSE volume is not asked again.
        struct statx st {};
        constexpr unsigned Wanted = STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME;
        if (::statx(fdDir, entry->d_name, AT_STATX_DONT_SYNC, Wanted, &st) != 0)
            continue;
        if (S_ISREG(st.stx_mode))
            set.add({quint64(makedev(st.stx_dev_major, st.stx_dev_minor)), quint64(st.stx_ino),
                     qint64(st.stx_size), nanoseconds(st.stx_mtime), nanoseconds(st.stx_ctime)});
    }
    ::closedir(dir);
}

}  // namespace

OpenFileSet LinuxFileChecks::openFiles() {
    OpenFileSet set;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return set;
    const uid_t me = ::geteuid();
    while (const dirent* entry = ::readdir(proc)) {
        if (!isNumber(entry->d_name))
            continue;
        FileDescriptor process(
            ::openat(::dirfd(proc), entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        struct stat owner {};
        if (process.get() < 0 || ::fstat(process.get(), &owner) != 0 || owner.st_uid != me)
            continue;
        const int fdDir = ::openat(process.get(), "fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fdDir < 0)
            continue;
        ++set.processes;
        addOpenFiles(fdDir, set);
    }
    ::closedir(proc);
    return set;
}

}  // namespace mv
