// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace mv {

// Makes the C library read the local time zone once instead of checking its
// file again for every conversion of a file time to local time (which it does
// while TZ is unset). Call first in main(), before any thread starts; programs
// started later inherit the same zone.
void readTimeZoneOnce();

}  // namespace mv
