// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/shell/PlainSettings.h"

#include "core/platform/Failure.h"

namespace mv {

namespace {

// The largest age count per unit; "Current Session" and other texts leave the
// count without a practical limit.
qint16 largestCount(const QString& unit) {
    static const QList<std::pair<QString, qint16>> table{{QStringLiteral("Hour(s)"), 23},
                                                         {QStringLiteral("Day(s)"), 31},
                                                         {QStringLiteral("Week(s)"), 4},
                                                         {QStringLiteral("Month(s)"), 24}};
    for (const auto& [name, largest] : table)
        if (unit.compare(name, Qt::CaseInsensitive) == 0)
            return largest;
    // An unlisted text, an empty one included, gets the top of qint16, so loadMeasure() then
    // refuses only counts below 1.
    return 32767;
}

}  // namespace

PlainSettings::PlainSettings(QStringList driveCaptions, AppSettings initial)
    : PlainSettings([captions = std::move(driveCaptions)] { return captions; },
                    std::move(initial)) {}

// The initialisers rely on the declaration order in the class: settings_ before lastUnit_ before
// largestCount_, since each is read by the next.
PlainSettings::PlainSettings(std::function<QStringList()> offeredDrives, AppSettings initial)
    : offeredDrives_(std::move(offeredDrives)),
      settings_(std::move(initial)),
      lastUnit_(settings_.MultiplyTwo),
      largestCount_(largestCount(lastUnit_)) {}

// A 0 turns the warning on; any other value leaves RecycleBinWarning as it was.
void PlainSettings::loadRBMessage(qint16 value) {
    settings_.gRBMessage = value;
    if (value == 0)
        settings_.RecycleBinWarning = true;
}

void PlainSettings::loadUnit(const QString& unit) {
    settings_.MultiplyTwo = unit;
    // A changed unit resets the count to 1, so the unit has to be loaded before its count. Going
    // from "Day(s)" to "Week(s)" lowers the top from 31 to 4, and a following loadMeasure(5)
    // throws. The same unit in other case keeps range and count.
    if (unit.compare(lastUnit_, Qt::CaseInsensitive) != 0) {
        largestCount_ = largestCount(unit);
        settings_.MeasureTwo = 1;
    }
    lastUnit_ = unit;
}

void PlainSettings::loadMeasure(qint16 count) {
    if (count < 1 || count > largestCount_)
        throw Failure::of(Err::InvalidPropertyValue);
    settings_.MeasureTwo = count;
}

void PlainSettings::loadScheduleEnable(int state) {
    if (state < 0 || state > 2)
        throw Failure::of(Err::InvalidPropertyValue);
    settings_.ScheduleEnable = state;
}

void PlainSettings::tickDrive(const QString& line) {
    if (!drives_)
        drives_ = offeredDrives_();
    // Rebuilt from the offered drives so that the list keeps their box order.
    QStringList ticked;
    // With A, B, C offered and C ticked, the line "a" gives A, C. A line naming no offered drive
    // adds nothing, and a ticked entry that is not offered drops out of the list.
    for (const QString& caption : *drives_)
        if (caption.compare(line, Qt::CaseInsensitive) == 0 ||
            settings_.DriveList.contains(caption, Qt::CaseInsensitive))
            ticked << caption;
    settings_.DriveList = ticked;
}

}  // namespace mv
