// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace mv {

// Whether a Complete Scan may walk the volume at root: fixed disks always,
// removable ones only when they hold a medium large enough for clusters of
// 2,048 bytes or more (a removable hard disk, not a floppy), as the device list
// tells without asking the volume.
bool DriveOK(const QString& root);

// The check before a scan (and on leaving the File Patterns tab): true, after
// its message, when there is no pattern or no ticked drive.
bool scanCriteriaMissing(int patternCount, bool anyDriveTicked);

}  // namespace mv
