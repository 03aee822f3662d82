// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/TimeZone.h"

#include <cstdlib>

namespace mv {

void readTimeZoneOnce() {
    // Only when unset: an empty TZ means UTC to the C library, and a set one
    // is the user's choice.
    if (!std::getenv("TZ"))
        ::setenv("TZ", ":/etc/localtime", 0);
}

}  // namespace mv
