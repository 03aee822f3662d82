// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/removal/RemovalTexts.h"

#include <QLocale>

#include "core/log/LogLine.h"
#include "core/results/FileEntry.h"

namespace mv {

// Builds the wording of a removal run as values: message requests, failures, the status line and
// log entries. Nothing is shown or logged here; the callers pass the results on to a message box
// or a log. Where a text depends on the kind of run, RemovalKind picks between the delete and the
// recycle wording. The kept-files notice extends the in-use notice, and the three failures about a
// silent volume share one helper, so they carry the same error code.
MessageRequest noSelectionMessage() {
    return {QStringLiteral("You must first make a selection before using this function."),
            Buttons::Ok, Icon::Critical};
}

MessageRequest inUseMessage() {
    return {
        QStringLiteral("Morvantis has stopped processing.  It is likely you tried to Recycle or "
                       "Delete a file currently in use by windows or a windows application.  "
                       "To avoid reporting and removing files that may be needed by your "
                       "system, please enable Date/Time Checking in the Setup screen."),
        Buttons::Ok, Icon::Information};
}

// Lists at most three reasons and sums up the rest. With five kept files it shows three
// descriptions and then "and 2 more."; with exactly three the summing line is left out. An empty
// list would give the heading with nothing under it, which finishRemoval avoids by returning
// before it asks for the notice.
MessageRequest keptFilesMessage(const QList<Failure>& kept) {
    constexpr qsizetype ReasonsShown = 3;
    MessageRequest message = inUseMessage();
    message.text += QStringLiteral("\r\rNot removed:");
    // qMin keeps the index inside the list when fewer than three files were kept.
    for (qsizetype i = 0; i < qMin(kept.size(), ReasonsShown); ++i)
        message.text += QLatin1Char('\r') + kept[i].description;
    if (kept.size() > ReasonsShown)
        message.text += QStringLiteral("\rand %1 more.").arg(kept.size() - ReasonsShown);
    message.text += QStringLiteral("\rEach is recorded in the error log.");
    return message;
}

// A count below two selects the wording with the name, so the caller has to deal with an empty
// selection first, as RemovalSession::start() does. From two on singleName is ignored and may be
// empty.
MessageRequest confirmationMessage(RemovalKind kind, int selectedCount, const QString& singleName) {
    QString text;
    if (kind == RemovalKind::Delete)
        text = selectedCount < 2
                   ? QStringLiteral("Are you sure you want to PERMANENTLY Delete '") + singleName +
                         QStringLiteral("'?")
                   : QStringLiteral("Are you sure you want to PERMANENTLY Delete these ") +
                         QString::number(selectedCount) + QStringLiteral(" items?");
    else
        text = selectedCount < 2 ? QStringLiteral("Are you sure you want to send '") + singleName +
                                       QStringLiteral("'  to the Recycle Bin?")
                                 : QStringLiteral("Are you sure you want to send these ") +
                                       QString::number(selectedCount) +
                                       QStringLiteral(" items to the Recycle Bin?");
    return {text, Buttons::YesNo, Icon::Exclamation, QStringLiteral("Confirm File Delete"), 0};
}

namespace {

// The three parts are joined without anything between them, so why must bring its own leading ": "
// after the error's description and its own trailing ": " before the path.
Failure unavailable(const QString& why, const QString& path) {
    return Failure::of(Err::DeviceUnavailable, describeError(Err::DeviceUnavailable) + why + path);
}

}  // namespace

Failure notAnsweringFailure(const QString& path) {
    return unavailable(QStringLiteral(": its volume did not answer within a few seconds: "), path);
}

Failure silentVolumeFailure(const QString& path) {
    return unavailable(QStringLiteral(": skipped, its volume does not answer: "), path);
}

Failure stoppedWhileWaitingFailure(const QString& path) {
    return unavailable(QStringLiteral(": the run was stopped while its volume did not answer: "),
                       path);
}

QString recycleBinWarningText() {
    return QStringLiteral("Please be sure your Recycle Bin (the Trash of your ") +
           QStringLiteral("desktop) can receive files.  Files on ") +
           QStringLiteral("other drives go to a Trash folder at ") +
           QStringLiteral("the top of that drive, which must be ") +
           QStringLiteral("writable.  A file the Trash cannot take ") +
           QStringLiteral("is NOT deleted: it stays listed. ") +
           QStringLiteral(
               "When files are sent to Recycle Bin, any recovered space will be "
               "unavailable until the Trash is emptied. ");
}

// Both numbers go through the default locale and may be grouped: in an English one, 1500 of 2000
// reads "1,500 of 2,000".
QString progressText(RemovalKind kind, int done, int total) {
    const QString what = kind == RemovalKind::Delete
                             ? QStringLiteral("Deleting files: ")
                             : QStringLiteral("Sending files to Recycle Bin: ");
    return what + QLocale().toString(done) + QStringLiteral(" of ") + QLocale().toString(total);
}

// The texts are trimmed because a grid cell's text ends in blanks: "2 KB  " becomes "2 KB", and
// the gap before "Allocated: " then comes from the literal alone.
QString removedFileEntry(RemovalKind kind, const QString& location, const QString& name,
                         const QString& sizeText, const QString& allocatedText) {
    const QString prefix = kind == RemovalKind::Delete ? QStringLiteral("Permanently Deleted  ")
                                                       : QStringLiteral("Sent to Recycle Bin  ");
    // Escaped, so that a name holding a line break cannot forge a second entry
    // and two names that differ only in bytes that are not UTF-8 log apart.
    return prefix + loggedField(listedPath(location, name)) + QStringLiteral("     Size: ") +
           sizeText.trimmed() + QStringLiteral("     Allocated: ") + allocatedText.trimmed();
}

// The count and the total size are written only from two files on; a single file gets just the
// entries on recovered space. Sizes are rounded after summing: files of 1025 and 512 bytes make
// 1537 bytes, logged as 2 KB, although rounding each file first would give 2 + 1 = 3.
QStringList totalEntries(RemovalKind kind, int removedCount, qint64 sizeTotal,
                         qint64 allocatedTotal) {
    QStringList entries;
    // The empty list makes finishRemoval log no closing entry for a run that removed nothing.
    if (removedCount == 0)
        return entries;
    const bool deleted = kind == RemovalKind::Delete;
    if (removedCount >= 2) {
        entries << (deleted ? QStringLiteral("Total files permanently Deleted: ")
                            : QStringLiteral("Total files sent to Recycle Bin: ")) +
                       QString::number(removedCount)
                << (deleted ? QStringLiteral("Total Size of files permanently Deleted: ")
                            : QStringLiteral("Total size of files sent to Recycle Bin: ")) +
                       KBText(sizeTotal) + QStringLiteral(" KB");
    }
    // finishRemoval passes the tally's recoveredBytes here, which leaves out files with another
    // hard link, so this can read 0 KB although files were removed.
    entries << QStringLiteral("Morvantis recovered ") + KBText(allocatedTotal) +
                   QStringLiteral(" KB of Allocated disk space.");
    if (!deleted)
        entries << QStringLiteral(
            "Recovered space will not be available until you empty the Recycle Bin.");
    // The last entry is a single blank, which sets the run's block apart from whatever is logged
    // next.
    entries << QStringLiteral(" ");
    return entries;
}

}  // namespace mv
