// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>

namespace mv {

// The date arithmetic of the age filter: shifts of a base moment (WorkingDate)
// by years, months, days, hours, minutes or seconds into NewDate. One instance
// lives for the program run.
class DateTimeMod {
  public:
    // Both moments start at the present (the platform's clock).
    DateTimeMod();

    const QDateTime& WorkingDate() const { return workingDate_; }
    // Also sets NewDate to the same moment.
    void setWorkingDate(const QDateTime& moment);
    const QDateTime& NewDate() const { return newDate_; }
    void setNewDate(const QDateTime& moment) { newDate_ = moment; }
    // True: hour, minute and second shifts roll over into the date.
    bool DateTimeLink() const { return dateTimeLink_; }
    void setDateTimeLink(bool on) { dateTimeLink_ = on; }

    // NewDate = WorkingDate shifted by the amount (negative: back); the calendar
    // date is normalised the usual way (31 February 1997 is 3 March 1997) and
    // keeps WorkingDate's time of day to the second.
    void CYear(int amount);
    void CMonth(int amount);
    void CDay(int amount);
    // With DateTimeLink, NewDate = WorkingDate + amount steps of 1/24 and 1/1440
    // of a day taken in single precision, and 1/86400 in double precision.
    // Without it, the one field of the time of day moves, wrapping within
    // WorkingDate's day.
    void CHour(qint64 amount);
    void CMinute(qint64 amount);
    void CSecond(qint64 amount);

  private:
    void shiftDate(int years, int months, int days);
    void shiftTime(double stepInDays, qint64 amount, int secondsPerStep);

    QDateTime workingDate_;
    QDateTime newDate_;
    bool dateTimeLink_ = true;
};

}  // namespace mv
