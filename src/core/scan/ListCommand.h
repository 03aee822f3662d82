// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

namespace mv {

// The "--list" mode: loads the configuration as the window does, runs the same
// scan with the same filters, logs it to the activity log, and writes one line
// per accepted file to standard output in the order the window shows after its
// closing sort (largest first). Arguments (after "--list"):
//   complete|express [--root DIR]...
// A Complete Scan walks the given roots in place of the ticked drives; an
// Express Scan lists the files directly in the given directories in place of
// the two temp directories. Each line holds, tab-separated: name, size and
// allocated bytes, location, date (yyyy-MM-dd), time (HH:mm:ss), attributes;
// name and location escape "\", tab, newline and carriage return as "\\",
// "\t", "\n", "\r". Message boxes go to standard error and take their default
// button. A volume that does not answer is named on standard error and left
// out. Ctrl+C or a request to end (SIGINT, SIGTERM) ends the scan at once as
// interrupted. Returns the exit code: 0 after a scan, 130 or 143 after one so
// ended, 1 when the settings give nothing to scan, 2 for bad arguments.
int runListCommand(const QStringList& args);

}  // namespace mv
