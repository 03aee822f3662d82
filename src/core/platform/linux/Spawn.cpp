// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/linux/Spawn.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "core/platform/NativePath.h"
#include "core/platform/linux/FileDescriptor.h"

namespace mv {

// QProcess hands its arguments to the system through the locale's codec,
// which cannot carry a name that is not valid UTF-8; this passes the bytes.
// Between fork and exec only async-signal-safe calls are made.
Status spawnDetached(const QByteArray& program, const QList<QByteArray>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.constData()));
    for (const QByteArray& a : arguments)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);

    // The grandchild writes errno here when exec fails; a successful exec
    // closes the pipe without a word.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return errnoFailureAt(errno, fromNativePath(program));
    FileDescriptor reading(report[0]);
    FileDescriptor writing(report[1]);

    const pid_t child = ::fork();
    if (child < 0)
        return errnoFailureAt(errno, fromNativePath(program));
    if (child == 0) {
        // The intermediate child ends at once, so the viewer is nobody's zombie.
        if (::fork() != 0)
            ::_exit(0);
        ::setsid();
        const int null = ::open("/dev/null", O_RDONLY);
        if (null >= 0)
            ::dup2(null, STDIN_FILENO);
        ::execv(argv[0], argv.data());
        const int e = errno;
        const ssize_t written = ::write(writing.get(), &e, sizeof e);
        (void)written;
        ::_exit(127);
    }
    writing = FileDescriptor();
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t n;
    while ((n = ::read(reading.get(), &execError, sizeof execError)) < 0 && errno == EINTR) {
    }
    if (n == sizeof execError)
        return errnoFailureAt(execError, fromNativePath(program));
    return {};
}

}  // namespace mv
