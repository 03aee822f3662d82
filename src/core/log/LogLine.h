#pragma once

#include <QDateTime>
#include <QString>

namespace mv {

// The log line of an entry: a single blank stands alone and separates blocks;
// any other text follows the general date form and five blanks.
QString logLine(const QString& text, const QDateTime& when);

// A file name or directory as a log line or the command line's output shows
// it: "\", tab, newline and carriage return written as "\\", "\t", "\n", "\r",
// so that no name can break a line in two.
QString escapedField(const QString& text);

}  // namespace mv
