// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace mv {

class MainWindow;
class SettingsModel;

// Attaches the pattern editor to the File Patterns tab and the File
// Restrictions dialog to Options > "&Advanced", both on the window's settings.
void attachEditors(MainWindow& form, SettingsModel& settings);

}  // namespace mv
