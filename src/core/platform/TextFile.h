// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <utility>

#include "core/platform/Failure.h"

namespace mv {

// The one way the program writes its files (settings, activity log, error log,
// trash information, autostart entry). Every write is checked, and a failure
// leaves what was on disk before byte for byte: a full disk or a file-size
// limit fails with 61, never with a cut file.

// Replaces the file at path with content: written beside it, flushed to disk,
// renamed over it, and the directory flushed. An existing file keeps its mode.
// The temporary has a fresh name unless temporaryName (in the same directory)
// is given and free: an existing entry of that name is left alone. The
// temporary is gone afterwards either way.
Status replaceFile(const QString& path, const QByteArray& content,
                   const QString& temporaryName = QString());

// Creates the file with content the same way, but only where no entry of that
// name exists: fails with 58 otherwise, leaving that entry alone.
Status createFile(const QString& path, const QByteArray& content);

// Appends content to the file (creating it when missing). A write cut short is
// taken back, so the file ends where it ended before.
Status appendToFile(const QString& path, const QByteArray& content);

// A file kept open for many appends (created when missing). Each append
// reaches the file at once, so that what a process appended stays when it
// dies; flush() puts it on disk. An append cut short is taken back as
// appendToFile does.
class AppendingFile {
  public:
    static Result<AppendingFile> open(const QString& path);
    AppendingFile(AppendingFile&& other) noexcept;
    AppendingFile& operator=(AppendingFile&& other) noexcept;
    AppendingFile(const AppendingFile&) = delete;
    AppendingFile& operator=(const AppendingFile&) = delete;
    ~AppendingFile();

    // sizeBefore, when given, receives where the file ended before.
    Status append(const QByteArray& content, qint64* sizeBefore = nullptr);
    // Cuts the file back to size bytes.
    Status truncate(qint64 size);
    Status flush();

  private:
    AppendingFile(int fd, QString path) : fd_(fd), path_(std::move(path)) {}
    int fd_ = -1;
    QString path_;
};

}  // namespace mv
