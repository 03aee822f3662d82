// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/shell/AppSettings.h"

namespace mv {

// A SettingsSink that applies the loader's rules to a plain AppSettings value,
// without a window: for the command-line mode and for tests. A count that the
// age unit's range refuses, or a check-box state out of range, throws the
// Failure the window's control would give (380), for the loader's guard to report.
class PlainSettings : public SettingsSink {
  public:
    // driveCaptions: the drives offered, in box order; only these can be ticked.
    explicit PlainSettings(QStringList driveCaptions = {}, AppSettings initial = {});
    // The same with the drives asked for only when the file names one to tick:
    // telling which volumes are offered costs more than the rest of loading.
    explicit PlainSettings(std::function<QStringList()> offeredDrives, AppSettings initial = {});

    const AppSettings& settings() const { return settings_; }
    // Whether the drive list read "New".
    bool driveListIsNew() const { return driveListIsNew_; }

    void loadTips(bool on) override { settings_.Tips = on; }
    void loadFileRestrictions(bool on) override { settings_.FileRestrictions = on; }
    void loadTurbo(bool on) override { settings_.Turbo = on; }
    void loadNumFiles(bool on) override { settings_.NumFiles = on; }
    void loadWelcomeScreen(bool on) override { settings_.WelcomeScreen = on; }
    void loadRBMessage(qint16 value) override;
    void loadOlderThanTwo(bool enabled) override { settings_.OlderThanTwo = enabled; }
    void loadUnit(const QString& unit) override;
    void loadMeasure(qint16 count) override;
    void loadScheduleEnable(int state) override;
    void loadComplete(bool complete) override { settings_.Complete = complete; }
    void appendPattern(const QString& pattern) override { settings_.PatternList << pattern; }
    void tickDrive(const QString& line) override;
    void appendUserExtension(const QString& entry) override { settings_.UserExtensions += entry; }
    void appendDefaultExtension(const QString& entry) override {
        settings_.DefaultExtensions += entry;
    }
    void markDriveListNew() override { driveListIsNew_ = true; }

  private:
    std::function<QStringList()> offeredDrives_;
    std::optional<QStringList> drives_;  // once asked
    AppSettings settings_;
    QString lastUnit_;     // the unit the count's range was last set for
    qint16 largestCount_;  // the top of that range
    bool driveListIsNew_ = false;
};

}  // namespace mv
