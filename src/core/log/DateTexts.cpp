// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/log/DateTexts.h"

#include <QLocale>

namespace mv {

namespace {

// The locale's long time format less its time-zone field ("t"), which the
// platform's long time form does not show.
QString longTimeFormat(const QLocale& locale) {
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        out += c;
    }
    return out.simplified();
}

}  // namespace

QString shortDateText(const QDate& date, const QLocale& locale) {
    return locale.toString(date, QLocale::ShortFormat);
}

QString longTimeText(const QTime& time, const QLocale& locale) {
    return locale.toString(time, longTimeFormat(locale));
}

QString generalDateText(const QDateTime& moment, const QLocale& locale) {
    const QDateTime rounded = roundedToSecond(moment);
    return shortDateText(rounded.date(), locale) + QLatin1Char(' ') +
           longTimeText(rounded.time(), locale);
}

QDateTime roundedToSecond(const QDateTime& moment) {
    const int ms = moment.time().msec();
    if (ms == 0)
        return moment;
    return moment.addMSecs(ms >= 500 ? 1000 - ms : -ms);
}

}  // namespace mv
