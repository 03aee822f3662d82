#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/scan/ScanEngine.h"

namespace mv {

class ActivityLog;
class Results;

// An age rule for one run, as the Setup tab sets one: a unit as it names it
// ("Current Session", "Hour(s)", ...) and a count within the unit's range.
struct CommandAge {
    QString unit;
    int count = 1;
};

// What a command-line run scans: the kind, the roots given on the command
// line (none: those of the settings), and what this run alone puts in place of
// the settings, which stay as they are on disk.
struct CommandScan {
    ScanKind kind = ScanKind::Complete;
    // A Complete Scan walks them in place of the ticked drives; an Express Scan
    // lists the files directly in them in place of the two temp directories.
    QStringList roots;
    std::optional<QStringList> patterns;  // in place of the pattern list
    std::optional<CommandAge> age;        // in place of the age filter's settings
    bool noLimit = false;                 // no Optimize cap
};

// What the scan leaves to the rest of the run.
struct ScannedFiles {
    Results& results;  // sorted as the window shows them after a scan, largest first
    ActivityLog& log;
    // A request to stop (Ctrl+C, SIGTERM) came; pollStop() takes in one that
    // came since, and tells whether one has come.
    bool stopped = false;
    std::function<bool()> pollStop;
    // The scan ended before its end at the Optimize cap or a full table.
    bool capped = false;
};

// The scan of a run without a window: loads the configuration as the window
// does, checks the given roots and patterns, runs the same scan with the same
// filters and logs it to the activity log; then afterScan does the rest of the
// run with the files found and answers its exit status. Message boxes go to
// standard error and take their default button. A volume that does not answer,
// a root that is missing, no directory or unreadable are named on standard
// error (the other roots are still scanned). Ctrl+C or a request to end
// (SIGINT, SIGTERM) ends the scan at once as interrupted. Returns the exit
// status: afterScan's, except 130 or 143 after a run so ended, 1 when the
// settings give nothing to scan or a root failed, 2 for a pattern the patterns
// editor would refuse.
int runCommandScan(const CommandScan& scan, const std::function<int(ScannedFiles&)>& afterScan);

}  // namespace mv
