#pragma once

#include <QStringList>

namespace mv {

// What the "morvantis" program does with its arguments (without the program
// name): --help and --version answer here, an unknown option is one line on
// standard error and status 2, "--list ..." runs the scan here, without a
// window, and so do "--trash ..." and "--delete ...", which remove what it
// finds; anything else, "/RunNow" included, goes on to the window program.
// Returns the exit status.
int runCommandLine(const QStringList& arguments);

}  // namespace mv
