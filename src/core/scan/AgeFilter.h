// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "core/platform/FileLister.h"
#include "core/scan/DateTimeMod.h"
#include "core/shell/AppSettings.h"

namespace mv {

// Which Date/Time Checking option button is selected; none before the
// settings are loaded.
enum class AgeOption { None, Enabled, Disabled };

// The age filter: lists only files last written before the start of the
// session, or before a moment a chosen number of hours, days, weeks or months
// before it. This model holds the state of the "Date/Time Checking" frame; the
// window mirrors it into its controls after every call:
//   option()            "Enabled" / "Disabled"
//   unit()              the unit box's text
//   count(), countLimit()  the spinner's value and its largest (1 is the smallest)
//   measureText()       the count box
//   unitText()          the text over the unit box
//   ageNoteCaption()    the age note
//   *Enabled()          the enabled states of the spinner, the count box, the
//                       unit text and the unit box
// The reactions mark the settings changed as the user's handlers do.
class AgeFilter {
  public:
    // The units in the combo's order: "Current Session", "Hour(s)", "Day(s)",
    // "Week(s)", "Month(s)".
    static const QStringList& units();
    // The largest count of a unit (Hour(s) 23, Day(s) 31, Week(s) 4, Month(s)
    // 24); 0 for "Current Session" and any other text, which set no range.
    static int largestCount(const QString& unit);

    // flags: whose SettingsChanged every change of the option, unit or count sets.
    explicit AgeFilter(SettingsFlags& flags) : flags_(flags) {}

    // Computes the session start once, at start-up: the present less the
    // milliseconds since boot counted in steps of 59,729 ms as minutes, cut to
    // the minute. Every shift counts back from it afterwards.
    void GetSessionStart();
    const QDateTime& sessionStart() const { return sessionStart_; }
    const DateTimeMod& dateTimeMod() const { return mod_; }

    AgeOption option() const { return option_; }
    // Selects an option button without running its reaction (the settings
    // loader, or the window before it runs the reaction of a click).
    void setOption(AgeOption option) { option_ = option; }
    // The reaction of "Enabled": enables the unit and (unless the unit is
    // "Current Session") the count. It does not select the option itself.
    void enableDateChecking();
    // The reaction of "Disabled" (mouse released over it): disables the
    // frame's controls and warns, naming File Restrictions too when that
    // option is off. It does not select the option itself.
    void disableDateChecking(bool fileRestrictionsOn);

    const QString& unit() const { return unit_; }
    const QString& lastUnitApplied() const { return lastUnit_; }
    // The combo's click (also the settings loader): a unit other than the one
    // last applied sets the count's range and brings the count back to 1.
    void chooseUnit(const QString& comboText);

    int count() const { return count_; }
    int countLimit() const { return countLimit_; }
    // Moves the scroll bar; a new value runs the change reaction. A value
    // outside 1 to countLimit() fails with 380 (invalid property value) and
    // changes nothing.
    Status setCount(int value);
    // The count's change reaction: shifts NewDate back by the count in the unit
    // that the unit text shows, then the caption.
    void countChanged();
    // The age note's caption from the unit, the count and NewDate.
    void ShowAgeCaption();

    const QString& measureText() const { return measureText_; }
    const QString& unitText() const { return unitText_; }
    const QString& ageNoteCaption() const { return ageNoteCaption_; }
    bool scrollEnabled() const { return scrollEnabled_; }
    bool measureEnabled() const { return measureEnabled_; }
    bool unitTextEnabled() const { return unitTextEnabled_; }
    bool comboEnabled() const { return comboEnabled_; }

    // Whether the file is old enough to be listed; true without reading anything
    // while "Disabled" is selected. A file that is gone (52, 53) is not listed,
    // silently; any other failure to read its time is reported and the file is
    // not listed either.
    bool DateOK(const QString& directory, const QString& name);
    // The same for a status the caller has read already.
    bool DateOK(const Result<FileStat>& stat);
    // The comparison alone: written before the limit (the session start, or
    // NewDate for the other units). A file written at the limit is not old enough.
    bool oldEnough(const QDateTime& lastWrite) const;

  private:
    bool currentSession() const;

    DateTimeMod mod_;
    QDateTime sessionStart_;
    SettingsFlags& flags_;
    AgeOption option_ = AgeOption::None;
    QString unit_;
    QString lastUnit_;
    int count_ = 1;
    int countLimit_ = 1;
    QString measureText_ = QStringLiteral("1");
    QString unitText_;
    QString ageNoteCaption_;
    bool scrollEnabled_ = true;
    bool measureEnabled_ = true;
    bool unitTextEnabled_ = true;
    bool comboEnabled_ = true;
};

}  // namespace mv
