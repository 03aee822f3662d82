// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>

#include "core/platform/FileLister.h"
#include "core/scan/DateTimeMod.h"
#include "core/scan/ScanRules.h"

namespace mv {

class SettingsModel;

// Which Date/Time Checking option button is selected; none before the
// settings are loaded.
enum class AgeOption { None, Enabled, Disabled };

// The age filter: lists only files last written before the start of the
// session, or before a moment a chosen number of hours, days, weeks or months
// before it. The option, the unit and the count are settings (SettingsModel,
// which also keeps the count's range); this holds the session start and what
// the "Date/Time Checking" frame shows of them, which the window mirrors into
// its controls after every change:
//   option()            "Enabled" / "Disabled"
//   unit()              the unit box's text
//   count(), countLimit()  the spinner's value and its largest (1 is the smallest)
//   measureText()       the count box
//   unitText()          the text over the unit box
//   ageNoteCaption()    the age note
//   *Enabled()          the enabled states of the spinner, the count box, the
//                       unit text and the unit box
// The reactions mark the settings changed as the user's handlers do. A scan
// takes rule() when it starts: changes made while it runs apply to the next.
class AgeFilter {
  public:
    explicit AgeFilter(SettingsModel& settings);

    // Computes the session start once, at start-up: the present less the
    // milliseconds since boot counted in steps of 59,729 ms as minutes, cut to
    // the minute. Every shift counts back from it afterwards.
    void GetSessionStart();
    const QDateTime& sessionStart() const { return sessionStart_; }
    // The session start shifted back by the count in the unit.
    const DateTimeMod& dateTimeMod() const;

    AgeOption option() const;
    // Selects an option button without running its reaction (the window
    // before it runs the reaction of a click).
    void setOption(AgeOption option);
    // The reaction of "Enabled": enables the unit and (unless the unit is
    // "Current Session") the count. It does not select the option itself.
    void enableDateChecking();
    // The reaction of "Disabled" (mouse released over it): disables the
    // frame's controls and warns, naming File Restrictions too when that
    // option is off. It does not select the option itself.
    void disableDateChecking(bool fileRestrictionsOn);

    const QString& unit() const;
    const QString& lastUnitApplied() const;
    // The combo's click: a unit other than the one last applied sets the
    // count's range and brings the count back to 1 (the settings' rule), then
    // unitApplied().
    void chooseUnit(const QString& comboText);
    // What a newly applied unit does to the frame: the count is enabled unless
    // the unit is "Current Session". Run by chooseUnit() and, for a unit the
    // settings loader applied, by the window.
    void unitApplied();

    int count() const;
    int countLimit() const;
    // Moves the scroll bar. A value outside 1 to countLimit() fails with 380
    // (invalid property value) and changes nothing.
    Status setCount(int value);

    QString measureText() const;
    QString unitText() const;
    QString ageNoteCaption() const;
    bool scrollEnabled() const { return scrollEnabled_; }
    bool measureEnabled() const { return measureEnabled_; }
    bool unitTextEnabled() const { return unitTextEnabled_; }
    bool comboEnabled() const { return comboEnabled_; }

    // The rule as the settings stand now: for a scan to keep while it runs.
    AgeRule rule() const;

    // Whether the file is old enough to be listed; true without reading anything
    // while "Disabled" is selected. A file that is gone (52, 53) is not listed,
    // silently; any other failure to read its time is reported and the file is
    // not listed either.
    bool DateOK(const QString& directory, const QString& name);
    // The same for a status the caller has read already.
    bool DateOK(const Result<FileStat>& stat);

  private:
    QDateTime cutoff() const;

    SettingsModel& settings_;
    mutable DateTimeMod mod_;
    QDateTime sessionStart_;
    bool scrollEnabled_ = true;
    bool measureEnabled_ = true;
    bool unitTextEnabled_ = true;
    bool comboEnabled_ = true;
};

}  // namespace mv
