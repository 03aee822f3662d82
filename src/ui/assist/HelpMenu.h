// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace mv {

class MainWindow;

// The Help menu's help topics: the contents, the search index and the topics
// by their context numbers.
void attachHelpMenu(MainWindow& form);

}  // namespace mv
