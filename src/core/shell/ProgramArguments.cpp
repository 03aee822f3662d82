// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/shell/ProgramArguments.h"

#include <QCommandLineParser>

#include "core/assist/Version.h"

namespace mv {

ProgramArguments parseProgramArguments(const QStringList& arguments) {
    ProgramArguments line;
    // The scan without a window parses its own arguments (its errors exit 2
    // with its usage line).
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("--list")) {
        line.mode = ProgramArguments::Mode::List;
        line.arguments = arguments.mid(1);
        return line;
    }
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    // Anything that is not an option ("/RunNow" among it) belongs to the window.
    parser.addPositionalArgument(QStringLiteral("switch"), QString());
    if (!parser.parse(QStringList{QStringLiteral("morvantis")} + arguments)) {
        line.mode = ProgramArguments::Mode::Invalid;
        line.error = parser.errorText();
        return line;
    }
    if (parser.isSet(help))
        line.mode = ProgramArguments::Mode::Help;
    else if (parser.isSet(version))
        line.mode = ProgramArguments::Mode::Version;
    else
        line.arguments = arguments;
    return line;
}

QString usageText() {
    return QStringLiteral(
        "Usage: morvantis [/RunNow]\n"
        "       morvantis --list complete|express [--root DIR]...\n"
        "       morvantis --help | --version\n"
        "\n"
        "Finds and removes unwanted files: temporary files, editor backups (*~),\n"
        "stale office locks, partial downloads, core dumps, crash logs, Python\n"
        "bytecode and the metadata other systems leave. It never offers links,\n"
        "files in use, other users' files, or anything inside .git, .ssh or\n"
        ".gnupg, whatever the patterns say.\n"
        "\n"
        "Modes:\n"
        "  (no arguments)   Opens the window.\n"
        "  /RunNow          Opens the window and runs the scan chosen on the Setup\n"
        "                   tab at once (the whole command line; case is ignored).\n"
        "  --list complete  Runs a Complete Scan of the ticked volumes without a\n"
        "                   window and prints one tab-separated line per file found.\n"
        "  --list express   The same for an Express Scan of /tmp and /var/tmp.\n"
        "    --root DIR     Scans DIR in place of those; may be given again.\n"
        "\n"
        "Options:\n"
        "  -h, --help       Prints this help and exits.\n"
        "  -v, --version    Prints the version and exits.\n"
        "\n"
        "Exit status: 0 when done, 1 when --list refuses the run (no pattern\n"
        "left, no volume), 2 for bad arguments. See man morvantis.\n");
}

QString versionLine() {
    return QStringLiteral("morvantis %1").arg(runningProgramVersion());
}

}  // namespace mv
