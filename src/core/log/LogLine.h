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

// A file name or directory as the command line prints it for a terminal, in
// the file system's bytes: escaped as escapedField does, and every other
// control character (C0, DEL and C1) written as "\x" or "\u" and hex digits,
// so that no name can drive the terminal. Bytes that are not UTF-8 stay as
// they are: the name can be found with them.
QByteArray terminalField(const QString& text);

// A file name or directory as a log line shows it: escaped as escapedField
// does, and each byte of the name that is not UTF-8 (see NativePath.h)
// written as "\x" and two hex digits, so that the log stays UTF-8 text.
QString loggedField(const QString& text);

}  // namespace mv
