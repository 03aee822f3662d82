// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/scan/AgeFilter.h"

#include <cmath>

#include "core/log/DateTexts.h"
#include "core/platform/Platform.h"
#include "core/scan/UnprotectedWarning.h"
#include "core/shell/Guard.h"
#include "core/shell/SettingsModel.h"

namespace mv {

namespace {

// Works out the moment before which a file must have been written to be listed, and the texts and
// enabled states shown for that choice. GetSessionStart() has to run first: it leaves the session
// start both in sessionStart_ and as the working date of mod_, from which dateTimeMod() shifts
// back. rule() gets its moment from cutoff(), and DateOK() judges a file by rule(). Option, unit
// and count are read from the settings at each use, so a change there counts from the next call.
bool sameText(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

AgeFilter::AgeFilter(SettingsModel& settings) : settings_(settings) {}

void AgeFilter::GetSessionStart() {
    Environment& environment = platform().environment();
    const qint64 sinceBoot = environment.millisecondsSinceBoot();
    mod_.setWorkingDate(environment.now());
    // 59,729 rather than 60,000: the session start has always been counted so.
    const auto minutes = static_cast<qint64>(std::trunc(static_cast<double>(sinceBoot) / 59729.0));
    // A full day since boot, 86,400,000 ms, gives 1,446 minutes. The shift can cross midnight
    // because mod_ keeps DateTimeLink on, its default.
    mod_.CMinute(-minutes);
    QDateTime start = roundedToSecond(mod_.NewDate());
    start.setTime(QTime(start.time().hour(), start.time().minute()));
    sessionStart_ = start;
    // From here on mod_ shifts from the session start instead of the present.
    mod_.setWorkingDate(start);
}

const DateTimeMod& AgeFilter::dateTimeMod() const {
    const QString& unit = settings_.values().MultiplyTwo;
    const int count = settings_.values().MeasureTwo;
    // Setting the working date to itself resets NewDate, so a unit that matches none below yields
    // the session start, not the result of an earlier call. Shifts start from the working date and
    // so do not add up over calls: 2 weeks stays 14 days back.
    mod_.setWorkingDate(mod_.WorkingDate());
    if (sameText(unit, "Hour(s)"))
        mod_.CHour(-count);
    else if (sameText(unit, "Day(s)"))
        mod_.CDay(-count);
    else if (sameText(unit, "Week(s)"))
        mod_.CDay(-7 * count);
    else if (sameText(unit, "Month(s)"))
        mod_.CMonth(-count);
    return mod_;
}

AgeOption AgeFilter::option() const {
    const std::optional<bool>& enabled = settings_.values().OlderThanTwo;
    if (!enabled)
        return AgeOption::None;
    return *enabled ? AgeOption::Enabled : AgeOption::Disabled;
}

void AgeFilter::setOption(AgeOption option) {
    settings_.setDateChecking(option == AgeOption::None
                                  ? std::nullopt
                                  : std::optional<bool>(option == AgeOption::Enabled));
}

void AgeFilter::enableDateChecking() {
    Guard guard(QStringLiteral("Option1_Click"));
    // For the current session the two count controls keep their state, so they stay off after
    // disableDateChecking().
    if (!settings_.currentSession()) {
        scrollEnabled_ = true;
        measureEnabled_ = true;
    }
    unitTextEnabled_ = true;
    comboEnabled_ = true;
    settings_.flags().SettingsChanged = true;
}

void AgeFilter::disableDateChecking(bool fileRestrictionsOn) {
    Guard guard(QStringLiteral("Option2_Click"));
    scrollEnabled_ = false;
    measureEnabled_ = false;
    unitTextEnabled_ = false;
    comboEnabled_ = false;
    WarnUnprotected(!fileRestrictionsOn, true);
    settings_.flags().SettingsChanged = true;
}

const QString& AgeFilter::unit() const {
    return settings_.values().MultiplyTwo;
}

const QString& AgeFilter::lastUnitApplied() const {
    return settings_.lastUnitApplied();
}

void AgeFilter::chooseUnit(const QString& comboText) {
    Guard guard(QStringLiteral("SelectUnit_Click"));
    // unitApplied() reads the unit back from the settings, so it has to follow applyUnit().
    if (settings_.applyUnit(comboText)) {
        unitApplied();
        settings_.flags().SettingsChanged = true;
    }
}

void AgeFilter::unitApplied() {
    scrollEnabled_ = !settings_.currentSession();
    measureEnabled_ = scrollEnabled_;
}

int AgeFilter::count() const {
    return settings_.values().MeasureTwo;
}

int AgeFilter::countLimit() const {
    return settings_.countLimit();
}

Status AgeFilter::setCount(int value) {
    // Read before setAgeCount() can change it, so that setting the same count again does not mark
    // the settings changed.
    const int before = count();
    if (Status refused = settings_.setAgeCount(value))
        return refused;
    if (value != before)
        settings_.flags().SettingsChanged = true;
    return {};
}

QString AgeFilter::measureText() const {
    return QString::number(count());
}

QString AgeFilter::unitText() const {
    if (settings_.currentSession())
        return generalDateText(sessionStart_);
    return unit();
}

QString AgeFilter::ageNoteCaption() const {
    if (unit().isEmpty())
        return QString();
    QString caption = QStringLiteral("List all files older than\r");
    if (settings_.currentSession())
        return caption + QStringLiteral("Current Session");
    static const struct {
        const char* unit;
        const char* one;
        const char* many;
    } shifted[] = {{"Hour(s)", " Hour ", " Hours "},
                   {"Day(s)", " Day ", " Days "},
                   {"Week(s)", " Week ", " Weeks "},
                   {"Month(s)", " Month ", " Months "}};
    // With "Day(s)" and 3 the note reads "Current Session and 3 Days", then "or" and the shifted
    // date on the next line. A unit not in the table leaves the heading alone.
    for (const auto& s : shifted) {
        if (!sameText(unit(), s.unit))
            continue;
        return caption + QStringLiteral("Current Session and ") + measureText() +
               QLatin1String(count() == 1 ? s.one : s.many) + QLatin1Char('\r') +
               QStringLiteral("or ") + generalDateText(dateTimeMod().NewDate());
    }
    return caption;
}

QDateTime AgeFilter::cutoff() const {
    return settings_.currentSession() ? sessionStart_ : dateTimeMod().NewDate();
}

AgeRule AgeFilter::rule() const {
    // Only Disabled lifts the limit: with None the cutoff applies as it does with Enabled.
    if (option() == AgeOption::Disabled)
        return AgeRule{};
    return AgeRule::olderThan(cutoff());
}

bool AgeFilter::DateOK(const QString& directory, const QString& name) {
    if (option() == AgeOption::Disabled)
        return true;
    // The root already ends in a slash: "/" and "a" give "/a", while "/tmp" and "a" give "/tmp/a".
    const QString path = directory.endsWith(QLatin1Char('/')) ? directory + name
                                                              : directory + QLatin1Char('/') + name;
    return DateOK(platform().files().stat(path));
}

bool AgeFilter::DateOK(const Result<FileStat>& stat) {
    Guard guard(QStringLiteral("DateOK"), {Err::BadFileName, Err::FileNotFound});
    // Needed for callers that bring their own status: while Disabled is selected, even a failed
    // one passes.
    if (option() == AgeOption::Disabled)
        return true;
    if (!guard.check(stat))
        return false;
    return rule().oldEnough(stat->lastWriteMs);
}

}  // namespace mv
