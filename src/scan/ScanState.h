#pragma once

namespace mv {

// The run state of the scan that the main window's keys and stop button read
// and set.
struct ScanState {
    bool ScanRunning = false;    // a scan is in progress
    bool StopRequested = false;  // the user asked the running scan to stop
};
ScanState& scanState();

}  // namespace mv
