// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/scan/DateTimeMod.h"

#include <cmath>

#include "core/log/DateTexts.h"
#include "core/platform/Platform.h"

namespace mv {

namespace {

constexpr double msPerDay = 86400000.0;
// The steps of the shifts, as the date arithmetic has always taken them: hours
// and minutes in single precision, seconds in double precision.
const double hourStep = static_cast<double>(1.0f / 24.0f);
const double minuteStep = static_cast<double>(1.0f / 1440.0f);
constexpr double secondStep = 1.0 / 86400.0;

}  // namespace

DateTimeMod::DateTimeMod() {
    setWorkingDate(platform().environment().now());
}

void DateTimeMod::setWorkingDate(const QDateTime& moment) {
    workingDate_ = moment;
    newDate_ = moment;
}

void DateTimeMod::CYear(int amount) {
    shiftDate(amount, 0, 0);
}
void DateTimeMod::CMonth(int amount) {
    shiftDate(0, amount, 0);
}
void DateTimeMod::CDay(int amount) {
    shiftDate(0, 0, amount);
}
void DateTimeMod::CHour(qint64 amount) {
    shiftTime(hourStep, amount, 3600);
}
void DateTimeMod::CMinute(qint64 amount) {
    shiftTime(minuteStep, amount, 60);
}
void DateTimeMod::CSecond(qint64 amount) {
    shiftTime(secondStep, amount, 1);
}

void DateTimeMod::shiftDate(int years, int months, int days) {
    const QDateTime base = roundedToSecond(workingDate_);
    const QDate date = base.date();
    // Months counted from year 0, so that any month number normalises into the
    // year; then the day counted from the first of that month.
    const qint64 monthIndex = qint64(date.year() + years) * 12 + (date.month() - 1) + months;
    const int year = static_cast<int>(std::floor(monthIndex / 12.0));
    const int month = static_cast<int>(monthIndex - qint64(year) * 12) + 1;
    const QDate shifted = QDate(year, month, 1).addDays(qint64(date.day()) - 1 + days);
    newDate_ = base;
    newDate_.setDate(shifted);
}

void DateTimeMod::shiftTime(double stepInDays, qint64 amount, int secondsPerStep) {
    if (dateTimeLink_) {
        newDate_ = workingDate_.addMSecs(std::llround(amount * stepInDays * msPerDay));
        return;
    }
    const QDateTime base = roundedToSecond(workingDate_);
    const qint64 seconds = base.time().msecsSinceStartOfDay() / 1000 + amount * secondsPerStep;
    const qint64 inDay = ((seconds % 86400) + 86400) % 86400;
    newDate_ = base;
    newDate_.setTime(QTime(0, 0).addSecs(static_cast<int>(inDay)));
}

}  // namespace mv
