#pragma once

#include <QString>
#include <QStringList>

#include "core/platform/Removal.h"
#include "core/scan/ListCommand.h"

namespace mv {

// How a run without a window writes each file: the tab-separated line, the
// full path ended by a NUL, or one JSON object per line.
enum class OutputForm { Lines, Null, Json };

// What the arguments of "--list", "--trash" or "--delete" ask for.
struct CommandOptions {
    // The files found are listed only, or removed in this way.
    std::optional<RemovalKind> removal;
    CommandScan scan;
    OutputForm output = OutputForm::Lines;
};

// The usage line of the modes, for standard error.
QString commandUsage();

// Reads the arguments after the mode: complete|express first, then the
// options in any order. On bad arguments, the reason is in error.
struct ParsedCommand {
    CommandOptions options;
    QString error;  // empty when the arguments are good
};
ParsedCommand parseCommandOptions(std::optional<RemovalKind> removal, const QStringList& args);

}  // namespace mv
