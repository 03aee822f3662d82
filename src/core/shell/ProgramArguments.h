#pragma once

#include <QString>
#include <QStringList>

namespace mv {

// What a start of the program asks for, decided from its arguments alone
// (before any window system is reached, so that --help and --version work
// without a display).
struct ProgramArguments {
    enum class Mode {
        Window,   // the main window; "/RunNow" is its own rule (MainShell::loadWindow)
        List,     // "--list": the scan without a window (HeadlessCommand)
        Trash,    // "--trash": the same, its files sent to the trash
        Delete,   // "--delete": the same, its files deleted
        Help,     // the usage of every mode on standard output, exit 0
        Version,  // "morvantis <version>" on standard output, exit 0
        Invalid,  // a one-line error on standard error, exit 2
    };
    Mode mode = Mode::Window;
    // Window: every argument, for the "/RunNow" test of the whole line.
    // List, Trash, Delete: the arguments after the mode.
    QStringList arguments;
    // Invalid: the one-line error.
    QString error;
};

// arguments: the program's arguments without the program name.
ProgramArguments parseProgramArguments(const QStringList& arguments);

// The text --help prints.
QString usageText();

// The line --version prints, from the version record compiled into the
// running program.
QString versionLine();

}  // namespace mv
