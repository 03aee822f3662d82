/*
 * Sorts the command line into a mode and the arguments that mode still needs, and supplies the
 * usage and version texts. The first argument is compared with a small table of windowless modes,
 * and a match bypasses Qt's parser altogether. Everything else goes through QCommandLineParser,
 * which is told of help and version alone, so other options end as an error. Nothing is printed
 * and the program is not ended here: the outcome, a parser error text included, goes back to the
 * caller in the returned ProgramArguments. The two text functions take no part in parsing.
 */
#include "core/shell/ProgramArguments.h"

#include <QCommandLineParser>

#include "core/assist/Version.h"

namespace mv {

// Expects the arguments without the program name, since the first entry is already compared with
// the mode options and a name is put in front for Qt below.
ProgramArguments parseProgramArguments(const QStringList& arguments) {
    ProgramArguments line;
    // The runs without a window parse their own arguments (their errors exit
    // 2 with their usage line).
    static const QList<std::pair<QString, ProgramArguments::Mode>> headless{
        {QStringLiteral("--list"), ProgramArguments::Mode::List},
        {QStringLiteral("--trash"), ProgramArguments::Mode::Trash},
        {QStringLiteral("--delete"), ProgramArguments::Mode::Delete},
    };
    for (const auto& [option, mode] : headless) {
        // Only the first place counts and the match is exact: "--trash express --older-than 2w"
        // gives Trash with "express", "--older-than", "2w" left over. "/RunNow --list" and
        // "--list=complete" miss the table and reach the parser, which does not know --list and so
        // yields Invalid. The empty test must stay in front, because first() needs a non-empty
        // list.
        if (!arguments.isEmpty() && arguments.first() == option) {
            line.mode = mode;
            line.arguments = arguments.mid(1);
            return line;
        }
    }
    QCommandLineParser parser;
    // Declared as ordinary options, so that finding them merely sets a flag to be read below and
    // the texts come from this file, not from Qt's generated help.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    // Anything that is not an option ("/RunNow" among it) belongs to the window.
    parser.addPositionalArgument(QStringLiteral("switch"), QString());
    // parse() reports a bad option by returning false, where process() would print the message and
    // end the program. It skips the first entry as the program name; without the one added here, a
    // lone "--help" would be skipped and go unnoticed.
    if (!parser.parse(QStringList{QStringLiteral("morvantis")} + arguments)) {
        line.mode = ProgramArguments::Mode::Invalid;
        line.error = parser.errorText();
        return line;
    }
    // Help wins when both are given, so "-v -h" gives Help. In these two cases line.arguments
    // stays empty.
    if (parser.isSet(help))
        line.mode = ProgramArguments::Mode::Help;
    else if (parser.isSet(version))
        line.mode = ProgramArguments::Mode::Version;
    else
        line.arguments = arguments;
    // For a window run the mode keeps its initial value and the list is handed on whole, "/RunNow"
    // in its original spelling; an empty command line also ends up here.
    return line;
}

// This text is kept by hand and tied to code elsewhere: a mode added to the table above has to be
// described here too, and the age ranges (1-23h, 1-31d, 1-4w, 1-24m) match the limits per unit in
// PlainSettings.cpp.
QString usageText() {
    return QStringLiteral(
        "Usage: morvantis [/RunNow]\n"
        "       morvantis --list complete|express [--root DIR]... [OPTION]...\n"
        "       morvantis --trash complete|express [--root DIR]... [OPTION]...\n"
        "       morvantis --delete complete|express [--root DIR]... [OPTION]...\n"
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
        "                   window and prints one tab-separated line per file found:\n"
        "                   name, size, allocated bytes, directory, date, time,\n"
        "                   attributes; control characters in names are escaped.\n"
        "                     morvantis --list complete --root ~/projects\n"
        "  --list express   The same for an Express Scan of /tmp and /var/tmp.\n"
        "  --trash KIND     Runs the scan --list runs and sends exactly the files it\n"
        "                   would print to the trash, as the window does (the same\n"
        "                   checks and log); prints each file sent, names each file\n"
        "                   kept on standard error with its reason.\n"
        "                     morvantis --trash express\n"
        "  --delete KIND    The same, deleting the files for good.\n"
        "                     morvantis --delete complete --root ~/Downloads\n"
        "\n"
        "Options of --list, --trash and --delete:\n"
        "  --root DIR       Scans DIR in place of the ticked volumes (complete) or of\n"
        "                   /tmp and /var/tmp (express); may be given again.\n"
        "                     morvantis --list complete --root /srv --root /data\n"
        "  --null           Prints each file's full path, ended by a NUL.\n"
        "                     morvantis --list complete --null | xargs -0 ls -l\n"
        "  --json           Prints one JSON object per line and file: name,\n"
        "                   directory, path, size, allocated, modified (ISO 8601),\n"
        "                   attributes, and outcome (deleted, trashed, gone, kept)\n"
        "                   and reason for --trash and --delete. A name that is not\n"
        "                   UTF-8 has U+FFFD for each bad byte, and its bytes whole\n"
        "                   in base64 in name_base64 (directory_base64, path_base64).\n"
        "                     morvantis --list express --json | jq -r .path\n"
        "  --pattern GLOB   Scans for GLOB in place of the pattern list, for this run\n"
        "                   only; may be given again. The patterns editor's rules\n"
        "                   apply.\n"
        "                     morvantis --list complete --root . --pattern '*.orig'\n"
        "  --older-than AGE Lists only files older than AGE, for this run only:\n"
        "                   N with h, d (the default), w or m (1-23h, 1-31d, 1-4w,\n"
        "                   1-24m), or session (the start of this session).\n"
        "                     morvantis --trash express --older-than 2w\n"
        "  --no-limit       Scans on past the Optimize cap of 500 files.\n"
        "                     morvantis --delete complete --root /tmp/build --no-limit\n"
        "The settings file is left as it is.\n"
        "\n"
        "Options:\n"
        "  -h, --help       Prints this help and exits.\n"
        "  -v, --version    Prints the version and exits.\n"
        "\n"
        "Scheduled clean: a daily Express Scan to the trash is installed, disabled:\n"
        "  systemctl --user enable --now morvantis-clean.timer\n"
        "Choose its scan and removal with systemctl --user edit morvantis-clean.service\n"
        "(see man morvantis).\n"
        "\n"
        "Exit status: 0 when done; 1 when a run was refused (no pattern left, no\n"
        "volume), a root is missing, no directory or unreadable, or a file could\n"
        "not be removed; 2 for bad arguments; 3 when the scan stopped at the\n"
        "Optimize cap or a full list before its end; 130 or 143 after Ctrl+C or\n"
        "SIGTERM. See man morvantis.\n");
}

// The result has no line break at its end, unlike usageText(), so a caller printing either has to
// treat them differently.
QString versionLine() {
    return QStringLiteral("morvantis %1").arg(runningProgramVersion());
}

}  // namespace mv
