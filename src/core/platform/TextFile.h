#pragma once

#include <QByteArray>
#include <QString>

#include "core/platform/Failure.h"

namespace mv {

// The one way the program writes its files (settings, activity log, error log,
// trash information, autostart entry). Every write is checked, and a failure
// leaves what was on disk before byte for byte: a full disk or a file-size
// limit fails with 61, never with a cut file.

// Replaces the file at path with content: written beside it, flushed to disk,
// renamed over it, and the directory flushed. An existing file keeps its mode.
// The temporary has a fresh name unless temporaryName (in the same directory)
// is given; it is gone afterwards either way.
Status replaceFile(const QString& path, const QByteArray& content,
                   const QString& temporaryName = QString());

// Creates the file with content the same way, but only where no entry of that
// name exists: fails with 58 otherwise, leaving that entry alone.
Status createFile(const QString& path, const QByteArray& content);

// Appends content to the file (creating it when missing). A write cut short is
// taken back, so the file ends where it ended before.
Status appendToFile(const QString& path, const QByteArray& content);

}  // namespace mv
