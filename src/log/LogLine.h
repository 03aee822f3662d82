#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace mv {

// The general date form of a locale: its short date, one blank, and its long
// time with seconds, without a time-zone name ("7/29/97 3:45:12 PM" in U.S.
// English).
QString generalDateText(const QDateTime& when, const QLocale& locale = QLocale::system());

// The log line of an entry: a single blank stands alone and separates blocks;
// any other text follows the general date form and five blanks.
QString logLine(const QString& text, const QDateTime& when);

}  // namespace mv
