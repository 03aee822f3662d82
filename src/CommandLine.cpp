/*
 * Turns the parsed arguments into one action and an exit status. Help and version text go to
 * standard output with status 0, a parse error to standard error with status 2. The scan modes
 * share runHeadlessCommand and differ in the removal they pass; the window mode leaves the switch
 * and starts the window program.
 */
#include "CommandLine.h"

#include <cstdio>

#include "core/command/HeadlessCommand.h"
#include "core/platform/ChildProcess.h"
#include "core/platform/WindowProgram.h"
#include "core/shell/ProgramArguments.h"

namespace mv {

int runCommandLine(const QStringList& arguments) {
    const ProgramArguments given = parseProgramArguments(arguments);
    switch (given.mode) {
        case ProgramArguments::Mode::Help:
            std::fputs(qPrintable(usageText()), stdout);
            return 0;
        case ProgramArguments::Mode::Version:
            std::puts(qPrintable(versionLine()));
            return 0;
        case ProgramArguments::Mode::Invalid:
            std::fprintf(stderr, "morvantis: %s\n", qPrintable(given.error));
            return 2;
        case ProgramArguments::Mode::List:
            // The empty removal means list only. The lambda borrows given, which lives until this
            // function returns.
            return runInChildProcess([&] { return runHeadlessCommand({}, given.arguments); });
        case ProgramArguments::Mode::Trash:
            return runInChildProcess(
                [&] { return runHeadlessCommand(RemovalKind::Recycle, given.arguments); });
        case ProgramArguments::Mode::Delete:
            return runInChildProcess(
                [&] { return runHeadlessCommand(RemovalKind::Delete, given.arguments); });
        case ProgramArguments::Mode::Window:
            break;
    }
    return execWindowProgram(given.arguments);
}

}  // namespace mv
