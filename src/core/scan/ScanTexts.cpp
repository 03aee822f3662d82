// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/scan/ScanTexts.h"

#include "core/log/ActivityLog.h"
#include "core/platform/MessageService.h"
#include "core/results/FileEntry.h"
#include "core/scan/ScanEngine.h"

namespace mv {

// Builds the English wording of a scan run and hands it to the log or to a message box. The
// functions that return text depend only on their arguments, so they can be used with no window
// open. The notice functions show such a text in a box, while logScanBegun() and logScanEnded()
// write the opening and closing blocks of a scan to the log, one entry per line.
QString scanBegunText(ScanKind kind) {
    return kind == ScanKind::Complete ? QStringLiteral("Complete Disk Scan begun.")
                                      : QStringLiteral("Express Scan begun.");
}

// Joins two independent choices, so the suffixes carry their own leading space: an interrupted
// complete scan gives "Complete Scan interrupted by user", a finished express one "Express Scan
// Done". Any kind other than Complete reads as Express, as in scanBegunText(), so a new kind needs
// a case in both.
QString statusDoneText(ScanKind kind, bool interrupted) {
    const QString scan = kind == ScanKind::Complete ? QStringLiteral("Complete Scan")
                                                    : QStringLiteral("Express Scan");
    return scan + (interrupted ? QStringLiteral(" interrupted by user") : QStringLiteral(" Done"));
}

QString noFilesText(bool interrupted) {
    const QString text =
        QStringLiteral("No files were found matching the criteria in the File Patterns screen.");
    return interrupted ? QStringLiteral("Scan interrupted by user - ") + text : text;
}

// The count is not tested here: zero would read as "...: 0". scanClosingLines() leaves the line
// out in that case, and does the same for packageFilesText().
QString skippedDirectoriesText(int count) {
    return QStringLiteral(
               "Directories skipped (no permission, no longer there or not answering): ") +
           QString::number(count);
}

QString notAnsweringText(const QString& volume) {
    return volume + QStringLiteral(" does not answer: skipped");
}

QString packageFilesText(int count) {
    return QStringLiteral("Files skipped (part of an installed package): ") +
           QString::number(count);
}

QStringList scanClosingLines(bool interrupted, const ScanTotals& totals, int skippedDirectories,
                             int packageFiles) {
    // These four lines are present whatever the counts, so a scan that finds nothing still logs
    // its outcome and three totals.
    QStringList lines{
        interrupted ? QStringLiteral("Scan interrupted by user.")
                    : QStringLiteral("Scan completed."),
        QStringLiteral("Number of files found: ") + QString::number(totals.FilesFound),
        QStringLiteral("Total Size of files found: ") + KBText(totals.TotalSize) +
            QStringLiteral(" KB"),
        QStringLiteral("Disk space Allocated to these files: ") + KBText(totals.TotalAllocated) +
            QStringLiteral(" KB"),
    };
    // From here on a line is added only for a count above zero; a scan that skipped nothing ends
    // with exactly the four lines above.
    if (skippedDirectories > 0)
        lines << skippedDirectoriesText(skippedDirectories);
    if (packageFiles > 0)
        lines << packageFilesText(packageFiles);
    const RailSkips& rails = totals.skipped;
    // The order of the rows is the order in the log, and a further rail needs only a row here.
    // With notRegular 3, otherUser 0 and heldOpen 2, two lines follow: "Files skipped (not a
    // regular file): 3" and "Files skipped (held open by a program): 2".
    const std::pair<int, const char*> railLines[] = {
        {rails.notRegular, "Files skipped (not a regular file): "},
        {rails.otherUser, "Files skipped (owned by another user): "},
        {rails.heldOpen, "Files skipped (held open by a program): "},
        {rails.notCoreDump, "Files skipped (named core but no core dump): "},
        {rails.privateDirectories, "Directories not entered (version control or key store): "},
    };
    // The labels are narrow literals read as Latin-1, so a character outside that set would come
    // out garbled.
    for (const auto& [count, text] : railLines)
        if (count > 0)
            lines << QString::fromLatin1(text) + QString::number(count);
    return lines;
}

// With optimize the text says "so far", because the cap ends the walk early and a further scan may
// find more. The number is written without group separators: 12000 gives "12000".
QString manyFilesNoticeText(int count, bool optimize) {
    const QString n = QString::number(count);
    if (optimize)
        return QStringLiteral("Morvantis's Optimize feature has detected ") + n +
               QStringLiteral(
                   " files so far.  "
                   "Please process the files found and Scan again to detect any additional "
                   "files.  "
                   "The Optimize feature is designed to maximize your system's efficiency when "
                   "handling a large number of files.  "
                   "Please be patient as programs tend to respond slower when processing many "
                   "files.  "
                   "The Optimize feature may be disabled in the Options menu, but expect "
                   "decreased performance.  "
                   "If you run Morvantis regularly, you will avoid slower processing in the "
                   "future.  ");
    return QStringLiteral("Morvantis has detected ") + n +
           QStringLiteral(
               " files. "
               " Please be patient as programs tend to respond slower when processing many "
               "files.  "
               "If you run Morvantis regularly, you will avoid slower processing in the future.  ");
}

QString tableFullNoticeText(int count) {
    return QStringLiteral("Morvantis has detected ") + QString::number(count) +
           QStringLiteral(
               " files, as many as one scan can list.  "
               "Please process the files found and Scan again to detect any additional files.  ");
}

QString optimizeOffNoticeText() {
    return QStringLiteral(
        "Optimize is now Disabled. "
        "The Optimize feature is designed to maximize your system's efficiency when handling a "
        "large number of files. "
        "Morvantis will now report all matching files in one scan operation, but expect "
        "decreased performance. "
        "This feature is designed to prevent over expenditure of memory resources. ");
}

QString noDiskMessageText(const QString& drive) {
    return QStringLiteral("Drive ") + drive + QStringLiteral(" does not have a disk inserted.");
}

void ManyFilesNotice(int count, bool optimize) {
    messageBox(manyFilesNoticeText(count, optimize), Buttons::Ok, Icon::Exclamation);
}

void TableFullNotice(int count) {
    messageBox(tableFullNoticeText(count), Buttons::Ok, Icon::Exclamation);
}

void OptimizeOffNotice() {
    messageBox(optimizeOffNoticeText(), Buttons::Ok, Icon::Exclamation);
}

void NoDiskMessage(const QString& drive) {
    messageBox(noDiskMessageText(drive), Buttons::Ok, Icon::Exclamation);
}

// The entry is a single space, not an empty string. As logScanEnded() closes with the same entry,
// two scans in a row are parted by two of them.
void logScanBegun(ActivityLog& log, ScanKind kind) {
    log.MakeLogEntry(QStringLiteral(" "));
    log.MakeLogEntry(scanBegunText(kind));
}

void logScanEnded(ActivityLog& log, bool interrupted, const ScanTotals& totals,
                  int skippedDirectories, int packageFiles) {
    for (const QString& line :
         scanClosingLines(interrupted, totals, skippedDirectories, packageFiles))
        log.MakeLogEntry(line);
    // Added here rather than in scanClosingLines(), so other users of that list get no trailing
    // blank. The block is therefore 5 entries at least and 12 at most: four fixed lines, up to two
    // for directories and package files, up to five for the rails, and this one.
    log.MakeLogEntry(QStringLiteral(" "));
}

}  // namespace mv
