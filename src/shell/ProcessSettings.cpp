/*
 * Gives the whole process one settings object, built on first use.
 */
#include "shell/ProcessSettings.h"

namespace mv {

ProcessSettings& processSettings() {
    static ProcessSettings settings;
    return settings;
}

}  // namespace mv
