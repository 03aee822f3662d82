// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "core/scan/DriveCheck.h"

namespace mv {

class MainWindow;
class PatternsTab;
struct SettingsFlags;

// The scroll range of the drive panel: the panel (boxCount boxes, 300 twips
// each) scrolls up inside a window windowHeight high by values from 0 to
// maximum (the panel's top is then -value); the bar is disabled when the window
// is taller than the panel.
struct DriveScroll {
    int panelHeight = 0;
    int maximum = 0;
    bool enabled = false;
};
DriveScroll driveScrollFor(int boxCount, int windowHeight);

// Start-up set-up of the File Patterns and Setup tabs: the age units, an empty
// pattern entry box, and one drive box per offered volume; ticking a box sets
// flags.SettingsChanged.
void SetUpTab1(MainWindow& form, SettingsFlags& flags);
void ListDrives(PatternsTab& tab, SettingsFlags& flags);
void SetUpDriveListBox(PatternsTab& tab);

// The check before a scan (and on leaving the File Patterns tab) on the window's
// patterns and drive boxes.
bool ScanCriteriaMissing(const PatternsTab& tab);

}  // namespace mv
