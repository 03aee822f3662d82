// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/WriteFaults.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace mv::test {

// Makes writes fail on purpose, either by a size limit on the process or by a tiny file system
// that can be filled or made read-only. Both classes undo their change in the destructor.
FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    // Just the soft limit is lowered; the hard limit stays, so the destructor can raise the soft
    // one again without privileges.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
}

SmallVolume::SmallVolume(const QString& mountPoint) : path_(mountPoint) {
    if (::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs", 0, "size=256k,mode=0755") ==
        0)
        mounted_ = true;
    else
        whyNot_ = QStringLiteral("a tmpfs cannot be mounted here (") +
                  QString::fromLocal8Bit(std::strerror(errno)) +
                  QStringLiteral("); the test needs root");
}

// The detaching unmount works even while a file on the volume is still open.
SmallVolume::~SmallVolume() {
    if (mounted_)
        ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
}

void SmallVolume::fill() {
    const int fd = ::open(QFile::encodeName(path_ + "/filler").constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // Whole pages, so that no block of the filler has room left.
    const QByteArray page(4096, 'f');
    // Runs until a write fails or comes out short; at 256k that is 64 pages at the most.
    while (::write(fd, page.constData(), size_t(page.size())) == page.size()) {
    }
    ::close(fd);
}

// Without the mounted_ check a remount would be tried on a path this object never mounted.
bool SmallVolume::makeReadOnly() {
    return mounted_ && ::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs",
                               MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

}  // namespace mv::test
