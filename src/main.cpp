// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCoreApplication>

#include "CommandLine.h"
#include "core/platform/Platform.h"
#include "core/platform/TimeZone.h"

// The command-line program: links no GUI library, so that "--list" starts fast
// and runs where there is no display; the window is a program of its own.
int main(int argc, char* argv[]) {
    mv::readTimeZoneOnce();
    QCoreApplication app(argc, argv);
    mv::installPlatform(mv::makeLinuxPlatform());
    return mv::runCommandLine(QCoreApplication::arguments().mid(1));
}
