// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace mv {

namespace {

pid_t child = -1;

void passOn(int number) {
    const int saved = errno;
    ::kill(child, number);
    errno = saved;
}

}  // namespace

int runInChildProcess(const std::function<int()>& work) {
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return work();
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return work();
    }
    if (pid == 0) {
        ::close(report[0]);
        const int status = work();
        std::fflush(stdout);
        std::fflush(stderr);
        // Whoever reads the output sees its end now, even if a thread left
        // waiting on a file system keeps this process.
        ::close(STDOUT_FILENO);
        ::close(STDERR_FILENO);
        const auto byte = static_cast<unsigned char>(status);
        (void)!::write(report[1], &byte, 1);
        ::_exit(status);
    }
    ::close(report[1]);
    child = pid;
    struct sigaction action {};
    action.sa_handler = passOn;
    sigemptyset(&action.sa_mask);
    for (int number : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(number, &action, nullptr);
    unsigned char byte = 0;
    ssize_t got = 0;
    do
        got = ::read(report[0], &byte, 1);
    while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got == 1) {
        ::waitpid(pid, nullptr, WNOHANG);
        return byte;
    }
    // The child ended without a status of its own: it crashed or was killed.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace mv
