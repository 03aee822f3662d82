// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/shell/SettingsModel.h"

#include "core/platform/Platform.h"

namespace mv {

namespace {

const QString currentSessionUnit = QStringLiteral("Current Session");

bool sameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

// Wraps the fixed list in a function, so that tickDrive has a single way to ask for the drives.
SettingsModel::SettingsModel(QStringList driveCaptions, AppSettings initial)
    : SettingsModel([captions = std::move(driveCaptions)] { return captions; },
                    std::move(initial)) {}

// The last two members are computed from values_, which works because the class declares values_,
// lastUnit_ and countLimit_ in that order. The qMax gives a limit of 1 where the unit sets no
// range and largestCount returns 0.
SettingsModel::SettingsModel(std::function<QStringList()> offeredDrives, AppSettings initial)
    : offeredDrives_(std::move(offeredDrives)),
      values_(std::move(initial)),
      lastUnit_(values_.MultiplyTwo),
      countLimit_(qMax(1, largestCount(lastUnit_))) {}

void SettingsModel::setOfferedDrives(std::function<QStringList()> offeredDrives) {
    offeredDrives_ = std::move(offeredDrives);
    // Forgets the answer of the former function, so the next tickDrive asks the new one. Drives
    // already ticked stay until then.
    drives_.reset();
}

const QStringList& SettingsModel::ageUnits() {
    static const QStringList list{currentSessionUnit, QStringLiteral("Hour(s)"),
                                  QStringLiteral("Day(s)"), QStringLiteral("Week(s)"),
                                  QStringLiteral("Month(s)")};
    return list;
}

int SettingsModel::largestCount(const QString& unit) {
    // Runs index for index with ageUnits(). A unit added there needs its number here, or the loop
    // reads past the end of the array.
    static const int largest[] = {0, 23, 31, 4, 24};
    for (qsizetype i = 0; i < ageUnits().size(); ++i)
        if (sameText(unit, ageUnits()[i]))
            return largest[i];
    return 0;
}

bool SettingsModel::isCurrentSession(const QString& unit) {
    return sameText(unit, currentSessionUnit);
}

// The way by which nearly every setter stores a value. The field is written before the signal goes
// out, so an observer that reads values() sees the new value. T is deduced from both arguments,
// which is why callers convert to the field's exact type, as in qint16(1).
template <class T>
void SettingsModel::assign(T& field, const T& value, Setting setting) {
    if (field == value)
        return;
    field = value;
    emit changed(setting);
}

void SettingsModel::setTips(bool on) {
    assign(values_.Tips, on, Setting::Tips);
}

void SettingsModel::setFileRestrictions(bool on) {
    assign(values_.FileRestrictions, on, Setting::FileRestrictions);
}

void SettingsModel::setDisplayStatus(bool on) {
    assign(values_.Turbo, on, Setting::DisplayStatus);
}

void SettingsModel::setOptimize(bool on) {
    assign(values_.NumFiles, on, Setting::Optimize);
}

void SettingsModel::setWelcomeScreen(bool on) {
    assign(values_.WelcomeScreen, on, Setting::WelcomeScreen);
}

void SettingsModel::setTrashMessage(qint16 value) {
    assign(values_.gRBMessage, value, Setting::TrashMessage);
}

void SettingsModel::setTrashWarning(bool on) {
    assign(values_.RecycleBinWarning, on, Setting::TrashWarning);
}

void SettingsModel::setDateChecking(std::optional<bool> enabled) {
    assign(values_.OlderThanTwo, enabled, Setting::DateChecking);
}

// The comparison is with the unit last applied. Going from "Day(s)" to "Week(s)" lowers the limit
// from 31 to 4 and sets the count to 1, so a count of 30 cannot outlive its range. Going to
// "Current Session" also sets the count to 1 but keeps the limit.
bool SettingsModel::applyUnit(const QString& unit) {
    const bool differs = !sameText(unit, lastUnit_);
    lastUnit_ = unit;
    if (differs) {
        if (const int largest = largestCount(unit); largest > 0)
            countLimit_ = largest;
        assign(values_.MeasureTwo, qint16(1), Setting::AgeCount);
    }
    // Outside the test above because the text is compared exactly here: "DAY(S)" after "Day(s)"
    // keeps range and count, yet is stored and signalled.
    assign(values_.MultiplyTwo, unit, Setting::AgeUnit);
    return differs;
}

Status SettingsModel::setAgeCount(int count) {
    // The limit is never above 31, so the conversion to qint16 below loses nothing.
    if (count < 1 || count > countLimit_)
        return Failure::of(Err::InvalidPropertyValue);
    assign(values_.MeasureTwo, qint16(count), Setting::AgeCount);
    return {};
}

Status SettingsModel::setRunOnStartup(int state) {
    if (state < 0 || state > 2)
        return Failure::of(Err::InvalidPropertyValue);
    assign(values_.ScheduleEnable, state, Setting::RunOnStartup);
    return {};
}

void SettingsModel::setStartupScanComplete(bool complete) {
    assign(values_.Complete, complete, Setting::StartupScan);
}

void SettingsModel::setPatterns(const QStringList& patterns) {
    assign(values_.PatternList, patterns, Setting::Patterns);
}

void SettingsModel::setDrives(const QStringList& captions) {
    assign(values_.DriveList, captions, Setting::Drives);
}

void SettingsModel::setDefaultExtensions(const QString& extensions) {
    assign(values_.DefaultExtensions, extensions, Setting::DefaultExtensions);
}

void SettingsModel::setUserExtensions(const QString& extensions) {
    assign(values_.UserExtensions, extensions, Setting::UserExtensions);
}

// Uses the setters, so observers hear of each list that was not already empty. The flags are left
// as they are.
void SettingsModel::clearLists() {
    setPatterns({});
    setDrives({});
    setDefaultExtensions({});
    setUserExtensions({});
}

void SettingsModel::loadRBMessage(qint16 value) {
    setTrashMessage(value);
    // A stored 0 also switches the warning on; other values leave the warning as it was.
    if (value == 0)
        setTrashWarning(true);
}

void SettingsModel::loadMeasure(qint16 count) {
    // A Status tests true when it holds a failure, which is thrown on to the loader. The range is
    // that of the unit last applied, so the unit must be loaded before the count: 30 is accepted
    // after "Day(s)" and refused after "Week(s)".
    if (Status refused = setAgeCount(count))
        throw *refused;
}

void SettingsModel::loadScheduleEnable(int state) {
    if (Status refused = setRunOnStartup(state))
        throw *refused;
}

void SettingsModel::appendPattern(const QString& pattern) {
    // Appends directly, without assign: each call is a change, and a duplicate is kept.
    values_.PatternList << pattern;
    emit changed(Setting::Patterns);
}

void SettingsModel::tickDrive(const QString& line) {
    // Asked once and then kept, so ticking several drives costs one query. An empty function
    // counts as no drives offered.
    if (!drives_)
        drives_ = offeredDrives_ ? offeredDrives_() : QStringList();
    // Rebuilt from the offered drives so that the list keeps their box order.
    QStringList ticked;
    // With A, B, C offered and C ticked, the line "a" gives A, C in the offered spelling. A line
    // that matches no offered drive adds nothing, and a ticked drive that is no longer offered
    // drops out.
    for (const QString& caption : *drives_)
        if (caption.compare(line, Qt::CaseInsensitive) == 0 ||
            values_.DriveList.contains(caption, Qt::CaseInsensitive))
            ticked << caption;
    setDrives(ticked);
}

void SettingsModel::tickSystemVolumeWhenNew() {
    // The flag is set by markDriveListNew while loading, so this has to be called after the list
    // has been read.
    if (flags_.DriveListIsNew)
        tickDrive(platform().environment().systemVolume());
}

void SettingsModel::appendUserExtension(const QString& entry) {
    // Joined without a separator, so the entry has to bring its own.
    setUserExtensions(values_.UserExtensions + entry);
}

void SettingsModel::appendDefaultExtension(const QString& entry) {
    setDefaultExtensions(values_.DefaultExtensions + entry);
}

}  // namespace mv
