// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace mv {

class MainWindow;
class MainScreenTab;
class ScanSession;
class WindowLayout;

// The help context that F1 opens on a tab: Main Screen 4, File Patterns 3,
// Setup 5, Log 6, any other 0.
int helpContextForTab(int tab);

// F1 in the main window: the tab control takes the focus and help opens at the
// context of the tab in front.
void showHelpForTab(MainWindow& form);

// The tab control's change to newTab: the new tab is laid out and its controls
// enabled a moment later. Leaving File Patterns without a pattern or a ticked
// drive shows why and returns to File Patterns.
void tabClicked(MainWindow& form, WindowLayout& layout, int newTab);

// Makes the log list scrollable to the end of its longest line; answers that
// line's width in pixels.
int SetLogHorizontalExtent(MainWindow& form);

// Esc on the tab control: during a scan, before a stop is requested, it presses
// and releases the stop button.
void escapePressed(MainScreenTab& tab, ScanSession& scan);

// The tab control losing the focus on the Log tab with no line selected:
// selects the top visible line.
void tabsLostFocus(MainWindow& form);

// The stop button: pressing shows its pressed image; releasing shows the scan
// buttons again and asks the running scan to stop.
void stopPressed(MainScreenTab& tab);
void stopReleased(MainScreenTab& tab, ScanSession& scan);

}  // namespace mv
