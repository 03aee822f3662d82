#include "log/LogLine.h"

namespace mv {

namespace {
// Drops the time-zone field ("t", outside quoted literals) and the blanks
// before it: the long time form of many locales ends with the zone's name.
QString withoutTimeZone(const QString& format) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t')) {
            while (i + 1 < format.size() && format[i + 1] == QLatin1Char('t'))
                ++i;
            while (out.endsWith(QLatin1Char(' ')))
                out.chop(1);
            continue;
        }
        out += c;
    }
    return out.trimmed();
}
}  // namespace

QString generalDateText(const QDateTime& when, const QLocale& locale) {
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(when.time(), withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

QString logLine(const QString& text, const QDateTime& when) {
    if (text == QLatin1String(" "))
        return text;
    return generalDateText(when) + QStringLiteral("     ") + text;
}

}  // namespace mv
