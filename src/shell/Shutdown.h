#pragma once

namespace mv {

class FormSettings;

// The main window's closing question, asked only when a setting changed:
// Yes saves, No loads the stored settings into the window again, Cancel keeps
// the window open. True when the closing may go on.
bool QueryUnload(FormSettings& settings);

// Loads the stored settings into the window in place of the present ones.
void reloadStoredSettings(FormSettings& settings);

// File > "&Save": saves after the user confirms.
void mnuFileSave_Click(FormSettings& settings);

}  // namespace mv
