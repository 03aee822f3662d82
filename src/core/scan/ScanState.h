// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace mv {

// The run state of a scan: set by its session while it runs; the window's stop
// button and Esc set StopRequested through the session.
struct ScanState {
    bool ScanRunning = false;    // a scan is in progress
    bool StopRequested = false;  // the user asked the running scan to stop
};

}  // namespace mv
