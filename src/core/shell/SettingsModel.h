// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/platform/Failure.h"
#include "core/shell/AppSettings.h"

namespace mv {

// The settings a change of which the model tells its observers, one per
// value of AppSettings.
enum class Setting {
    Tips,
    FileRestrictions,
    DisplayStatus,  // Turbo
    Optimize,       // NumFiles
    WelcomeScreen,
    TrashMessage,  // gRBMessage
    TrashWarning,  // the Options menu's check mark
    DateChecking,  // OlderThanTwo
    AgeUnit,       // MultiplyTwo
    AgeCount,      // MeasureTwo
    RunOnStartup,  // ScheduleEnable
    StartupScan,   // Complete
    Patterns,
    Drives,
    DefaultExtensions,
    UserExtensions,
};

// Every persisted setting of a program run, with the rules a value must keep,
// in one place for both programs. The configuration loader drives it through
// SettingsSink; the command line reads it; the window's controls show it and
// change it through the setters, and follow its changed() signal. A setter
// that stores the value it already holds tells nobody.
//
// The age count has a range that the unit sets: a unit other than the one last
// applied sets the range to that unit's largest count ("Current Session" and
// texts that are no unit leave the range as it was) and brings the count back
// to 1. A count outside the range is refused with 380 (invalid property value),
// by the loader as by the window's spinner.
class SettingsModel : public QObject, public SettingsSink {
    Q_OBJECT
  public:
    // driveCaptions: the drives offered, in box order; only these can be ticked.
    explicit SettingsModel(QStringList driveCaptions = {}, AppSettings initial = {});
    // The same with the drives asked for only when the file names one to tick:
    // telling which volumes are offered costs more than the rest of loading.
    explicit SettingsModel(std::function<QStringList()> offeredDrives, AppSettings initial = {});

    const AppSettings& values() const { return values_; }
    SettingsFlags& flags() { return flags_; }
    const SettingsFlags& flags() const { return flags_; }
    // Whether the drive list read "New".
    bool driveListIsNew() const { return flags_.DriveListIsNew; }
    void setOfferedDrives(std::function<QStringList()> offeredDrives);

    // The age units in the unit box's order: "Current Session", "Hour(s)",
    // "Day(s)", "Week(s)", "Month(s)".
    static const QStringList& ageUnits();
    // The largest count of a unit (Hour(s) 23, Day(s) 31, Week(s) 4, Month(s)
    // 24); 0 for "Current Session" and any other text, which set no range.
    static int largestCount(const QString& unit);
    static bool isCurrentSession(const QString& unit);
    bool currentSession() const { return isCurrentSession(values_.MultiplyTwo); }
    int countLimit() const { return countLimit_; }
    const QString& lastUnitApplied() const { return lastUnit_; }

    void setTips(bool on);
    void setFileRestrictions(bool on);
    void setDisplayStatus(bool on);
    void setOptimize(bool on);
    void setWelcomeScreen(bool on);
    void setTrashMessage(qint16 value);
    void setTrashWarning(bool on);
    void setDateChecking(std::optional<bool> enabled);
    // The unit box's choice; true when it differs (ignoring case) from the unit
    // last applied, so that the range and the count were set anew.
    bool applyUnit(const QString& unit);
    // A count outside 1 to countLimit() fails with 380 and changes nothing.
    Status setAgeCount(int count);
    // 0 clear, 1 ticked, 2 grey; another state fails with 380.
    Status setRunOnStartup(int state);
    void setStartupScanComplete(bool complete);
    void setPatterns(const QStringList& patterns);
    // The ticked drives' captions, in box order.
    void setDrives(const QStringList& captions);
    // When the drive list read "New": ticks the system volume, if it is offered.
    void tickSystemVolumeWhenNew();
    void setDefaultExtensions(const QString& extensions);
    void setUserExtensions(const QString& extensions);

    // Empties what loading appends to (the pattern list, the ticked drives, the
    // extension strings), so that loading again gives exactly the stored settings.
    void clearLists();

    void loadTips(bool on) override { setTips(on); }
    void loadFileRestrictions(bool on) override { setFileRestrictions(on); }
    void loadTurbo(bool on) override { setDisplayStatus(on); }
    void loadNumFiles(bool on) override { setOptimize(on); }
    void loadWelcomeScreen(bool on) override { setWelcomeScreen(on); }
    void loadRBMessage(qint16 value) override;
    void loadOlderThanTwo(bool enabled) override { setDateChecking(enabled); }
    void loadUnit(const QString& unit) override { applyUnit(unit); }
    void loadMeasure(qint16 count) override;
    void loadScheduleEnable(int state) override;
    void loadComplete(bool complete) override { setStartupScanComplete(complete); }
    void appendPattern(const QString& pattern) override;
    void tickDrive(const QString& line) override;
    void appendUserExtension(const QString& entry) override;
    void appendDefaultExtension(const QString& entry) override;
    void markDriveListNew() override { flags_.DriveListIsNew = true; }

  signals:
    void changed(mv::Setting setting);

  private:
    template <class T>
    void assign(T& field, const T& value, Setting setting);

    std::function<QStringList()> offeredDrives_;
    std::optional<QStringList> drives_;  // once asked
    AppSettings values_;
    SettingsFlags flags_;
    QString lastUnit_;    // the unit the count's range was last set for
    int countLimit_ = 1;  // the top of that range
};

}  // namespace mv
