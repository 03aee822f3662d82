// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace mv {

// Every persisted setting. In the window each value is held by the control that
// shows it; this plain form is what the configuration writer saves and what the
// command-line mode runs with.
struct AppSettings {
    bool Tips = true;
    bool FileRestrictions = true;
    bool Turbo = true;     // "Display Status"
    bool NumFiles = true;  // "Optimize"
    bool WelcomeScreen = false;
    qint16 gRBMessage = 0;
    bool RecycleBinWarning = false;    // the Options menu check mark
    std::optional<bool> OlderThanTwo;  // Date/Time Checking Enabled; none selected at first
    QString MultiplyTwo;               // age unit
    qint16 MeasureTwo = 1;             // age count
    int ScheduleEnable = 0;            // Run on Startup check box state
    bool Complete = true;              // scan kind run at log-on
    QStringList PatternList;
    QStringList DriveList;  // captions of the ticked drives, in box order
    QString DefaultExtensions;
    QString UserExtensions;
};

// What the configuration loader does with each line it recognises. The window
// implements it on its controls (running their reactions); PlainSettings applies
// the same rules to an AppSettings value.
class SettingsSink {
  public:
    virtual ~SettingsSink() = default;
    virtual void loadTips(bool on) = 0;
    virtual void loadFileRestrictions(bool on) = 0;
    virtual void loadTurbo(bool on) = 0;
    virtual void loadNumFiles(bool on) = 0;
    virtual void loadWelcomeScreen(bool on) = 0;
    virtual void loadRBMessage(qint16 value) = 0;
    virtual void loadOlderThanTwo(bool enabled) = 0;
    virtual void loadUnit(const QString& unit) = 0;
    virtual void loadMeasure(qint16 count) = 0;
    virtual void loadScheduleEnable(int state) = 0;
    virtual void loadComplete(bool complete) = 0;
    virtual void appendPattern(const QString& pattern) = 0;
    // Ticks every drive whose caption equals the line, ignoring case.
    virtual void tickDrive(const QString& line) = 0;
    virtual void appendUserExtension(const QString& entry) = 0;
    virtual void appendDefaultExtension(const QString& entry) = 0;
    // The drive list holds the line "New".
    virtual void markDriveListNew() = 0;
};

}  // namespace mv

namespace mv {

// The flags that go with the settings for one program run and are never written
// to the file. The main window (or the command line) owns them and hands them to
// whatever reads or sets them.
struct SettingsFlags {
    bool SettingsChanged = false;  // a setting changed since the last load or save
    bool DriveListIsNew = false;   // the drive list of the file read "New"
    // Set by every add, remove and restore in the File Restrictions dialog and
    // never cleared in a program run: once the list was edited, every later
    // closing of the dialog asks whether to save.
    bool RestrictionsEdited = false;
};

}  // namespace mv
