// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

#include "ui/assist/ButtonTips.h"

namespace mv {

class FileRestrictionsDialog;
class MainWindow;
class ResultsGrid;

// The main window's tip for a number (0 to 15) and the stored vertical pointer
// position: header tips follow the grid's horizontal scrolling.
std::optional<TipPlacement> mainWindowTip(const MainWindow& form, const ResultsGrid& grid,
                                          int number, int y);

// The File Restrictions dialog's tip for a number (5 to 7).
std::optional<TipPlacement> restrictionsTip(const FileRestrictionsDialog& dialog, int number);

// The button tips of the main window and of a File Restrictions dialog, both
// switched by the main window's Options > "&Button Tips".
ButtonTips* attachMainWindowTips(MainWindow& form, ResultsGrid& grid);
ButtonTips* attachRestrictionsTips(FileRestrictionsDialog& dialog, const MainWindow& form);

}  // namespace mv
