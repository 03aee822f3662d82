// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/scan/AgeFilter.h"

#include <cmath>

#include "core/log/DateTexts.h"
#include "core/platform/Platform.h"
#include "core/scan/UnprotectedWarning.h"
#include "core/shell/AppSettings.h"
#include "core/shell/Guard.h"

namespace mv {

namespace {

const QString currentSessionUnit = QStringLiteral("Current Session");

bool sameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

const QStringList& AgeFilter::units() {
    static const QStringList list{currentSessionUnit, QStringLiteral("Hour(s)"),
                                  QStringLiteral("Day(s)"), QStringLiteral("Week(s)"),
                                  QStringLiteral("Month(s)")};
    return list;
}

int AgeFilter::largestCount(const QString& unit) {
    static const int largest[] = {0, 23, 31, 4, 24};
    for (qsizetype i = 0; i < units().size(); ++i)
        if (sameText(unit, units()[i]))
            return largest[i];
    return 0;
}

void AgeFilter::GetSessionStart() {
    Environment& environment = platform().environment();
    const qint64 sinceBoot = environment.millisecondsSinceBoot();
    mod_.setWorkingDate(environment.now());
    // 59,729 rather than 60,000: the session start has always been counted so.
    const auto minutes = static_cast<qint64>(std::trunc(static_cast<double>(sinceBoot) / 59729.0));
    mod_.CMinute(-minutes);
    QDateTime start = roundedToSecond(mod_.NewDate());
    start.setTime(QTime(start.time().hour(), start.time().minute()));
    sessionStart_ = start;
    mod_.setWorkingDate(start);
}

bool AgeFilter::currentSession() const {
    return sameText(unit_, currentSessionUnit);
}

void AgeFilter::enableDateChecking() {
    Guard guard(QStringLiteral("Option1_Click"));
    if (!currentSession()) {
        scrollEnabled_ = true;
        measureEnabled_ = true;
    }
    unitTextEnabled_ = true;
    comboEnabled_ = true;
    flags_.SettingsChanged = true;
}

void AgeFilter::disableDateChecking(bool fileRestrictionsOn) {
    Guard guard(QStringLiteral("Option2_Click"));
    scrollEnabled_ = false;
    measureEnabled_ = false;
    unitTextEnabled_ = false;
    comboEnabled_ = false;
    WarnUnprotected(!fileRestrictionsOn, true);
    flags_.SettingsChanged = true;
}

void AgeFilter::chooseUnit(const QString& comboText) {
    Guard guard(QStringLiteral("SelectUnit_Click"));
    unit_ = comboText;
    if (!sameText(unit_, lastUnit_)) {
        if (const int largest = largestCount(unit_); largest > 0) {
            countLimit_ = largest;
            count_ = qMin(count_, largest);
        }
        measureText_ = QStringLiteral("1");
        // The unit text still shows the previous unit here, as it always has: the final
        // shift below uses the new one.
        if (count_ != 1) {
            count_ = 1;
            countChanged();
        }
        unitText_ = unit_;
        if (currentSession()) {
            scrollEnabled_ = false;
            measureEnabled_ = false;
            unitText_ = generalDateText(sessionStart_);
        } else {
            scrollEnabled_ = true;
            measureEnabled_ = true;
            countChanged();
        }
        flags_.SettingsChanged = true;
    }
    lastUnit_ = unit_;
    ShowAgeCaption();
}

Status AgeFilter::setCount(int value) {
    if (value < 1 || value > countLimit_)
        return Failure::of(Err::InvalidPropertyValue);
    if (value != count_) {
        count_ = value;
        countChanged();
    }
    return {};
}

void AgeFilter::countChanged() {
    measureText_ = QString::number(count_);
    if (sameText(unitText_, QStringLiteral("Hour(s)")))
        mod_.CHour(-count_);
    else if (sameText(unitText_, QStringLiteral("Day(s)")))
        mod_.CDay(-count_);
    else if (sameText(unitText_, QStringLiteral("Week(s)")))
        mod_.CDay(-7 * count_);
    else if (sameText(unitText_, QStringLiteral("Month(s)")))
        mod_.CMonth(-count_);
    ShowAgeCaption();
    flags_.SettingsChanged = true;
}

void AgeFilter::ShowAgeCaption() {
    const QString lead = QStringLiteral("List all files older than\r");
    static const struct {
        const char* unit;
        const char* one;
        const char* many;
    } shifted[] = {{"Hour(s)", " Hour ", " Hours "},
                   {"Day(s)", " Day ", " Days "},
                   {"Week(s)", " Week ", " Weeks "},
                   {"Month(s)", " Month ", " Months "}};
    ageNoteCaption_ = lead;
    if (currentSession()) {
        ageNoteCaption_ += currentSessionUnit;
        return;
    }
    for (const auto& s : shifted) {
        if (!sameText(unit_, QLatin1String(s.unit)))
            continue;
        const bool one = measureText_ == QLatin1String("1");
        ageNoteCaption_ += QStringLiteral("Current Session and ") + measureText_ +
                           QLatin1String(one ? s.one : s.many) + QLatin1Char('\r') +
                           QStringLiteral("or ") + generalDateText(mod_.NewDate());
        return;
    }
}

bool AgeFilter::DateOK(const QString& directory, const QString& name) {
    if (option_ == AgeOption::Disabled)
        return true;
    const QString path = directory.endsWith(QLatin1Char('/')) ? directory + name
                                                              : directory + QLatin1Char('/') + name;
    return DateOK(platform().files().stat(path));
}

bool AgeFilter::DateOK(const Result<FileStat>& stat) {
    Guard guard(QStringLiteral("DateOK"), {Err::BadFileName, Err::FileNotFound});
    if (option_ == AgeOption::Disabled)
        return true;
    if (!guard.check(stat))
        return false;
    return oldEnough(stat->lastWrite());
}

bool AgeFilter::oldEnough(const QDateTime& lastWrite) const {
    return lastWrite < (currentSession() ? sessionStart_ : mod_.NewDate());
}

}  // namespace mv
