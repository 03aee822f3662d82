#pragma once

#include <QStringList>
#include <optional>

#include "core/platform/Removal.h"

namespace mv {

// "--list" (no removal), "--trash" or "--delete" with the arguments after it
// (CommandOptions.h): the scan of the settings or the given roots with this
// run's overrides (runCommandScan), then the files found written to standard
// output (FileOutput.h), or removed (removeScannedFiles) and those removed
// written. Returns the exit status: 0 when done; 1 when the run was refused,
// a root failed, a file could not be removed or the output could not be
// written; 2 for bad arguments (with the usage line on standard error); 3 when
// the scan ended at the Optimize cap or a full table before its end (said on
// standard error); 130 or 143 after Ctrl+C or SIGTERM.
int runHeadlessCommand(std::optional<RemovalKind> removal, const QStringList& args);

}  // namespace mv
