// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace mv {

class SettingsModel;

// The main window's closing question, asked only when a setting changed:
// Yes saves, No loads the stored settings into the window again, Cancel keeps
// the window open. True when the closing may go on.
bool QueryUnload(SettingsModel& settings);

// Loads the stored settings into the window in place of the present ones.
void reloadStoredSettings(SettingsModel& settings);

// File > "&Save": after the user confirms, brings the start-at-log-on entry in
// line with "R&un on Startup", then saves.
void saveSettings(SettingsModel& settings);

// Brings the start-at-log-on entry in line with "R&un on Startup" as the window
// shows it: the entry starts this program's executable with "/RunNow".
void applyRunOnStartup(const SettingsModel& settings);

}  // namespace mv
