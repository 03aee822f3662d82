// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace mv {

// Date and time texts in the user's regional settings (the default QLocale,
// which is the system locale unless a test pins another).

// The short date form: "3/31/97" in the United States.
QString shortDateText(const QDate& date, const QLocale& locale = QLocale());
// The long time form: hours, minutes and seconds, without a time zone
// ("9:05:07 PM" in the United States).
QString longTimeText(const QTime& time, const QLocale& locale = QLocale());
// The general date form: short date, one blank, long time, of the moment
// rounded to the nearest second.
QString generalDateText(const QDateTime& moment, const QLocale& locale = QLocale());

// The moment rounded to the nearest whole second.
QDateTime roundedToSecond(const QDateTime& moment);

}  // namespace mv
