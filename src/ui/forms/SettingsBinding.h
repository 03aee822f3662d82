// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include "core/shell/SettingsModel.h"

namespace mv {

class MainWindow;

// Binds the main window's controls that show settings to the settings model,
// both ways: a change of a control (by the user or by code) is stored in the
// model, and a change of the model (the settings loader) is shown by the
// control. The model holds the values; the controls only show them.
//   Options menu marks   Tips, FileRestrictions, Turbo, NumFiles, the trash warning
//   Setup tab            Date/Time Checking's options and unit box, Run on
//                        Startup and the start-up scan kind (the age count's
//                        controls follow the age filter's binding)
//   File Patterns tab    the pattern list and the drive boxes
class SettingsBinding : public QObject {
    Q_OBJECT
  public:
    // The controls' present states become the model's values.
    SettingsBinding(MainWindow& form, SettingsModel& settings, QObject* parent = nullptr);

    // Binds the drive boxes, once the File Patterns tab has them: they are the
    // drives the model offers for ticking.
    void bindDriveBoxes();

  private:
    void show(Setting setting);
    void storePatterns();
    void storeDrives();

    MainWindow& form_;
    SettingsModel& settings_;
    bool showing_ = false;  // a control follows the model: its signals change nothing
};

}  // namespace mv
