#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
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

// Replaces the file at path, as replaceFile does, with what rewrite makes of
// its content (empty when the file is missing). Appends of any process
// (appendToFile, AppendingFile) wait while it reads and replaces the file and
// then go to the new file, so that a line appended meanwhile is neither lost
// with the old file nor written over.
Status rewriteFile(const QString& path,
                   const std::function<QByteArray(const QByteArray& content)>& rewrite);

// Creates the file with content the same way, but only where no entry of that
// name exists: fails with 58 otherwise, leaving that entry alone.
Status createFile(const QString& path, const QByteArray& content);

// Appends content to the file (creating it when missing). A write cut short is
// taken back, so the file ends where it ended before. Waits for a rewriteFile
// of the file under way.
Status appendToFile(const QString& path, const QByteArray& content);

// A file kept open for many appends (created when missing). Each append
// reaches the file at once, so that what a process appended stays when it
// dies; flush() puts it on disk. An append cut short is taken back as
// appendToFile does. Each append waits for a rewriteFile under way, and goes to
// the file that then has the path.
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
    // Takes back content, appended last by this file at sizeBefore: the file
    // is cut back to where it ended before; when it was rewritten or added to
    // since, the last copy of content is cut out of it and the rest kept.
    Status takeBack(const QByteArray& content, qint64 sizeBefore);
    Status flush();

  private:
    // Locks the file the path names now, reopening it when it was rewritten.
    Status lockAtPath(int kind);

    AppendingFile(int fd, QString path) : fd_(fd), path_(std::move(path)) {}
    int fd_ = -1;
    QString path_;
};

}  // namespace mv
