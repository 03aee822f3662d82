#include "core/log/LogLine.h"

#include "core/log/DateTexts.h"

namespace mv {

QString logLine(const QString& text, const QDateTime& when) {
    if (text == QLatin1String(" "))
        return text;
    return generalDateText(when) + QStringLiteral("     ") + text;
}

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

}  // namespace mv
