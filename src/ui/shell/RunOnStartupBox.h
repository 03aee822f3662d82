// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace mv {

class SettingsModel;
class SetupTab;
struct SettingsFlags;

// The reaction of the "R&un on Startup" box to its present state: ticked enables
// the scan-kind options and their labels, clear disables them, grey changes
// nothing; the settings are marked changed in every case.
void runOnStartupChanged(SetupTab& tab, SettingsFlags& flags);

// The box's reactions to the mouse (any button released over it), to the space
// bar and to the settings loader, and the scan-kind options marking the
// settings changed.
void attachRunOnStartupBox(SetupTab& tab, SettingsModel& settings);

}  // namespace mv
