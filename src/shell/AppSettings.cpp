/*
 * Hands out one shared set of settings flags, created on first use.
 */
#include "shell/AppSettings.h"

namespace mv {

SettingsFlags& settingsFlags() {
    static SettingsFlags flags;
    return flags;
}

}  // namespace mv
