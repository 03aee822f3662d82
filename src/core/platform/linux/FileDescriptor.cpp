// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/linux/FileDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/platform/NativePath.h"

namespace mv {

// Owns file descriptors, words failures with the path they concern, and opens directories without
// following links. pathComponents splits and checks an absolute path, and openDirectoryNoFollow
// walks the resulting names from the root, holding each directory open while it opens the next.
FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        // Leaves other at -1, so that its destructor does not close the descriptor taken over
        // here.
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

Failure failureAt(qint16 code, const QString& path) {
    return Failure::of(code, describeError(code) + QStringLiteral(": ") + path);
}

Failure errnoFailureAt(int errnoValue, const QString& path) {
    Failure failure = failureAt(Failure::fromErrno(errnoValue).code, path);
    failure.description +=
        QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(errnoValue)) + QLatin1Char(')');
    return failure;
}

Result<QList<QByteArray>> pathComponents(const QString& absolutePath) {
    const QByteArray bytes = toNativePath(absolutePath);
    if (!bytes.startsWith('/'))
        return failureAt(Err::BadFileName, absolutePath);
    QList<QByteArray> components;
    // "/a//b/" gives "a" and "b"; "/" gives an empty list, for which openDirectoryNoFollow returns
    // the root itself.
    for (const QByteArray& part : bytes.split('/')) {
        if (part.isEmpty())
            continue;
        if (part == "." || part == "..")
            return failureAt(Err::BadFileName, absolutePath);
        components.append(part);
    }
    return components;
}

Result<FileDescriptor> openDirectoryNoFollow(const QList<QByteArray>& components) {
    // O_PATH needs no read permission on the directory, only search permission on the way to it.
    FileDescriptor dir(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return errnoFailureAt(errno, QStringLiteral("/"));
    QByteArray walked;
    for (const QByteArray& part : components) {
        walked += '/' + part;
        // With O_PATH, O_NOFOLLOW alone would open a link itself; O_DIRECTORY
        // makes a link (or any other non-directory) fail.
        FileDescriptor next(
            ::openat(dir.get(), part.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.get() < 0) {
            // Saved first, since building the message may change errno.
            const int e = errno;
            // walked ends at the component that failed, so the message names that one rather than
            // the full path.
            if (e == ENOENT || e == ENOTDIR || e == ELOOP)
                return failureAt(Err::PathNotFound, fromNativePath(walked));
            return errnoFailureAt(e, fromNativePath(walked));
        }
        // Closes the parent, so at most two descriptors are open at a time.
        dir = std::move(next);
    }
    return dir;
}

}  // namespace mv
