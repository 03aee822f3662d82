// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

#include "core/shell/AppSettings.h"
#include "core/shell/ProcessSettings.h"

namespace mv {

class MainWindow;

// The main window's side of the settings: the configuration loader drives it to
// set the controls that hold the settings (running their reactions as a user's
// change would), and currentSettings() reads them back for the writer. It owns
// the settings that no control holds and the flags that go with them, for the
// whole program run; the window's parts that read or change them get them from
// here.
class FormSettings : public SettingsSink {
  public:
    explicit FormSettings(MainWindow& form);

    ProcessSettings& process() { return process_; }
    const ProcessSettings& process() const { return process_; }
    SettingsFlags& flags() { return flags_; }

    // The age filter's reactions that the loader runs after setting the unit and
    // the count (the unit's sets the count's range); empty until it attaches.
    std::function<void()> unitReaction;
    std::function<void()> countReaction;
    // The "R&un on Startup" box's reaction, run after loading its state; empty
    // until the box attaches (attachRunOnStartupBox).
    std::function<void()> scheduleReaction;

    // The settings as the controls (and the process-wide values) hold them now.
    AppSettings currentSettings() const;

    // Empties what loading appends to (the pattern list, the ticked drives, the
    // extension strings), so that loading again shows exactly the stored settings.
    void clearLists();

    void loadTips(bool on) override;
    void loadFileRestrictions(bool on) override;
    void loadTurbo(bool on) override;
    void loadNumFiles(bool on) override;
    void loadWelcomeScreen(bool on) override;
    void loadRBMessage(qint16 value) override;
    void loadOlderThanTwo(bool enabled) override;
    void loadUnit(const QString& unit) override;
    // A count outside the count's present range fails with 380, as the control does.
    void loadMeasure(qint16 count) override;
    // A state other than 0, 1 or 2 fails with 380.
    void loadScheduleEnable(int state) override;
    void loadComplete(bool complete) override;
    void appendPattern(const QString& pattern) override;
    void tickDrive(const QString& line) override;
    void appendUserExtension(const QString& entry) override;
    void appendDefaultExtension(const QString& entry) override;
    void markDriveListNew() override;

  private:
    MainWindow& form_;
    ProcessSettings process_;
    SettingsFlags flags_;
};

}  // namespace mv
