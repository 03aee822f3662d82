// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QAction;
class QWidget;

namespace mv {

class SettingsModel;

// The answers the trash warning leaves: 0 when it was closed by its window
// frame (taken as OK), 1 after "OK", 2 after "Cancel".
namespace WarningAnswer {
constexpr int Closed = 0;
constexpr int Ok = 1;
constexpr int Cancel = 2;
}  // namespace WarningAnswer

// Shows the trash warning modally over parent, unless the user switched it off
// (gRBMessage 1, then the answer is OK at once). Ticking "Do not show this
// message again." switches it off at once, whatever button follows, and clears
// the mark of warningMark (Options > "&Recycle Bin warning"): the setting
// gRBMessage becomes 1 and the settings are marked changed.
int RecycleBinWarning(QWidget* parent, QAction* warningMark, SettingsModel& settings);

}  // namespace mv
