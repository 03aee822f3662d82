// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include "core/scan/ExpressScanDirs.h"

namespace mv {

class MainWindow;

// The main window's place, in twips, on a screen of the given size: 1800
// narrower than the screen, 1900 lower on screens under 8000 high and 2900
// lower otherwise, centred (each half truncated to a whole twip).
struct WindowPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
WindowPlacement windowPlacementFor(int screenWidth, int screenHeight);

// Sizes and centres the main window on the screen and clears the summary,
// selection and status captions.
void SetUpScreen(MainWindow& form);

// The caption of the Express Scan note for the directories found.
QString expressScanCaption(const ExpressScanDirs& dirs);

// Finds the Express Scan directories (findExpressScanDirs) and captions the
// Express Scan note. A directory that cannot be examined counts as absent.
void FindExpressScanDirs(MainWindow& form, ExpressScanDirs& dirs);

// True when the whole command line (the arguments after the program name)
// equals "/RunNow", ignoring case.
bool isRunNowCommand(const QStringList& arguments);

}  // namespace mv
