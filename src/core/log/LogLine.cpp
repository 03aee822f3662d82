/*
 * Builds log lines and makes file names printable. The two output forms both start from
 * escapedField and then treat what it leaves over: terminalField turns the remaining control
 * characters into hex, and loggedField the bytes that were not valid UTF-8.
 */
#include "core/log/LogLine.h"

#include "core/log/DateTexts.h"
#include "core/platform/NativePath.h"

namespace mv {

QString logLine(const QString& text, const QDateTime& when) {
    if (text == QLatin1String(" "))
        return text;
    return generalDateText(when) + QStringLiteral("     ") + text;
}

// Doubling the backslash keeps a name that really contains "\n" as two characters distinct from
// one with a line break.
QString escapedField(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            escaped += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            escaped += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            escaped += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            escaped += QStringLiteral("\\r");
        else
            escaped += c;
    }
    return escaped;
}

QByteArray terminalField(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : escapedField(text)) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f)
            escaped += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else if (u >= 0x80 && u <= 0x9f)
            escaped += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return toNativePath(escaped);
}

QString loggedField(const QString& text) {
    // Escaping comes first, so that the backslashes added below are not doubled.
    const QString escaped = escapedField(text);
    QString logged;
    logged.reserve(escaped.size());
    for (const QChar c : escaped) {
        // The decoder's stand-ins for single bytes: U+DC80 to U+DCFF.
        if (c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF)
            logged += QStringLiteral("\\x%1").arg(c.unicode() - 0xDC00, 2, 16, QLatin1Char('0'));
        else
            logged += c;
    }
    return logged;
}

}  // namespace mv
