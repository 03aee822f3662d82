// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

#include "core/platform/Failure.h"

namespace mv {

// Owns one open file descriptor and closes it.
class FileDescriptor {
  public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Gives up ownership: the caller closes the descriptor.
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_ = -1;
};

// A failure with the standard description of code followed by the path.
Failure failureAt(qint16 code, const QString& path);
// The failure of a call that set errnoValue while working on path: the
// description adds the system's own reason ("Read-only file system").
Failure errnoFailureAt(int errnoValue, const QString& path);

// The components of an absolute path in the file system's bytes. Fails with 52
// for a relative path or a "." or ".." component.
Result<QList<QByteArray>> pathComponents(const QString& absolutePath);

// Opens a directory walking down from "/" one component at a time, never
// following a symbolic link. Fails with 76 when a component is missing, is no
// directory or is a link.
Result<FileDescriptor> openDirectoryNoFollow(const QList<QByteArray>& components);

}  // namespace mv
