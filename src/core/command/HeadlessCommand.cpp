/*
 * Runs a scan from the command line and lists or removes what it finds. The arguments are parsed
 * first, so a bad one ends the run with status 2 before any scanning. runCommandScan then hands
 * the files to the lambda, which picks writeScannedFiles or removeScannedFiles, both writing
 * through the same FileOutput.
 */
#include "core/command/HeadlessCommand.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/command/CommandOptions.h"
#include "core/command/FileOutput.h"
#include "core/command/RemovalCommand.h"
#include "core/log/LogLine.h"
#include "core/results/Results.h"
#include "core/scan/ListCommand.h"

namespace mv {

namespace {

// The files found, listed only.
int writeScannedFiles(ScannedFiles& files, FileOutput& output) {
    const ResultTable& table = files.results.table();
    // Table rows count from 1, so rowCount itself is the last row.
    for (int p = 1; p <= table.rowCount(); ++p)
        output.add(table.row(p));
    if (output.flush())
        return 0;
    std::fprintf(stderr, "morvantis: the list could not be written: %s\n", std::strerror(errno));
    return 1;
}

}  // namespace

int runHeadlessCommand(std::optional<RemovalKind> removal, const QStringList& args) {
    const ParsedCommand parsed = parseCommandOptions(removal, args);
    if (!parsed.error.isEmpty()) {
        // The reason can quote an argument as typed; terminalField escapes its control characters
        // before they reach the terminal.
        std::fprintf(stderr, "%s\nmorvantis: %s\n", qPrintable(commandUsage()),
                     terminalField(parsed.error).constData());
        return 2;
    }
    const CommandOptions& options = parsed.options;
    FileOutput output(options.output);
    return runCommandScan(options.scan, [&](ScannedFiles& files) {
        // A run stopped while it scanned removes nothing: the user asked it to
        // end. A listing shows what was found until then.
        if (files.stopped && options.removal)
            return 0;
        int status = options.removal ? removeScannedFiles(*options.removal, files, output)
                                     : writeScannedFiles(files, output);
        // The files found up to the cap have been handled by now. Status 3 replaces only a 0, so a
        // failed removal or write still shows as 1.
        if (files.capped) {
            std::fprintf(stderr,
                         "morvantis: the scan stopped at %d files, before its end; run it again "
                         "for the others, or give --no-limit\n",
                         files.results.table().rowCount());
            if (status == 0)
                status = 3;
        }
        return status;
    });
}

}  // namespace mv
