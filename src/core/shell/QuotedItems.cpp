// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/shell/QuotedItems.h"

namespace mv {

// Inner quotes go out as they are, so a"b is written "a"b" and readFields gives back only a. A
// caller that needs the text back unchanged has to test for this first, as patternStorable does.
QString quotedTextItem(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString dateTimeItem(const QDateTime& when) {
    const QTime t = when.time();
    const QString date = when.date().toString(QStringLiteral("yyyy-MM-dd"));
    // Milliseconds are not looked at: 00:00:00.500 still gives the date alone.
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return QLatin1Char('#') + date + QLatin1Char('#');
    return QLatin1Char('#') + date + QLatin1Char(' ') + t.toString(QStringLiteral("HH:mm:ss")) +
           QLatin1Char('#');
}

QStringList readFields(const QString& line) {
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        while (i < n && line[i] == QLatin1Char(' '))
            ++i;
        QString field;
        // A quoted field may hold commas and keeps its blanks: "a,b" x,c gives a,b and c. Without
        // a closing quote the field runs to the end of the line.
        if (i < n && line[i] == QLatin1Char('"')) {
            const qsizetype close = line.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype end = close < 0 ? n : close;
            field = line.mid(i + 1, end - i - 1);
            i = close < 0 ? n : close + 1;
            // Anything between the closing quote and the next comma is dropped.
            const qsizetype comma = line.indexOf(QLatin1Char(','), i);
            i = comma < 0 ? n : comma;
        } else {
            const qsizetype comma = line.indexOf(QLatin1Char(','), i);
            const qsizetype end = comma < 0 ? n : comma;
            field = line.mid(i, end - i);
            i = end;
        }
        // Appended even when empty, so an empty line gives one empty field and a, gives a and an
        // empty one.
        fields.append(field);
        if (i >= n)
            break;
        ++i;  // past the comma: the next field starts on the same line
    }
    return fields;
}

QStringList splitLines(const QString& contents) {
    QStringList lines = contents.split(QLatin1Char('\n'));
    // The piece after a final line feed is no line, so empty contents give an empty list. Just one
    // piece is removed: blank lines before it stay.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

}  // namespace mv
