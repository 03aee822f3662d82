// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/shell/StoredPatterns.h"

#include "core/shell/QuotedItems.h"

namespace mv {

bool endsPatternList(const QString& line) {
    if (line.size() < 2 || !line.startsWith(QLatin1Char('[')) || !line.endsWith(QLatin1Char(']')))
        return false;
    // For "[]" the loop has nothing to test, so it ends the list. "[abc]" ends it too, while
    // "[a-z]" is a pattern because of its hyphen. Only ASCII letters count.
    for (qsizetype i = 1; i < line.size() - 1; ++i) {
        const char16_t c = line[i].unicode();
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

bool patternCanNameFiles(const QString& pattern) {
    return !pattern.contains(QLatin1Char('/')) && !pattern.contains(QChar(0));
}

bool patternStorable(const QString& pattern) {
    // These need their own tests, because they would come through the round trip below unchanged.
    if (pattern.isEmpty() || pattern == QLatin1String(" ") || endsPatternList(pattern) ||
        !patternCanNameFiles(pattern))
        return false;
    // The way the writer and the loader go, as bytes.
    const QByteArray written = quotedTextItem(pattern).toUtf8() + "\r\n";
    const QStringList lines = splitLines(QString::fromUtf8(written));
    // A line feed gives two lines, a"b comes back as a, and an unpaired surrogate comes back as a
    // replacement character, so each is refused.
    return lines.size() == 1 && readFields(lines.first()) == QStringList{pattern};
}

}  // namespace mv
