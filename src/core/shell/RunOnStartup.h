// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace mv {

// Removes every start-at-log-on entry of the program (mrv32st.* in any case);
// finding none is no error.
void CleanDrive();

// Brings the start-at-log-on entry in line with the "R&un on Startup" box:
// removes any entry, then, while the box is ticked (state 1), writes one that
// starts executable with "/RunNow".
void CheckStartUp(int boxState, const QString& executable);

}  // namespace mv
