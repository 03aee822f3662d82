/*
 * Deletes the files of the selected rows or moves them to the trash, then brings the list, the
 * totals and the log into line with the outcome. Control runs from the confirmation through one
 * pass of removals over copies of the selected rows to a second pass that books the removed files
 * one by one. Both kinds share runRemoval and differ in the remover call and the texts.
 */
#include "removal/RemovalRun.h"

#include "log/ActivityLog.h"
#include "platform/Platform.h"
#include "shell/Guard.h"

namespace mv {

namespace {

template <class Remove>
qint32 removeEach(const QList<RemovalRow>& rows, Remove remove) {
    qint32 left = 0;
    // A true result counts as a failure, because a Status holds a value when something went wrong.
    // The loop goes on after it, so one failure does not keep later rows from being tried.
    for (const RemovalRow& row : rows)
        if (remove(row.path(), row.identity))
            ++left;
    return left;
}

}  // namespace

qint32 ShellDelete(const QList<RemovalRow>& rows) {
    FileRemover& remover = platform().remover();
    return removeEach(rows, [&](const QString& path, const FileIdentity& seen) {
        return remover.remove(path, seen).has_value();
    });
}

qint32 ShellRecycle(const QList<RemovalRow>& rows) {
    FileRemover& remover = platform().remover();
    return removeEach(rows, [&](const QString& path, const FileIdentity& seen) {
        return remover.moveToTrash(path, seen).has_value();
    });
}

bool FileIsGone(const QString& path) {
    Guard guard(QStringLiteral("FileIsGone"));
    const Result<bool> gone = platform().remover().isGone(path);
    return !guard.check(gone) || gone.value();
}

void runRemoval(RemovalKind kind, RemovalTarget& target, ActivityLog& log) {
    Guard guard(kind == RemovalKind::Delete ? QStringLiteral("Delete2")
                                            : QStringLiteral("Recycle2"));
    const int selectedCount = target.selectedCount();
    if (selectedCount == 0) {
        messageBox(noSelectionMessage());
        return;
    }
    // Zero has returned above, so fewer than two means exactly one selected row.
    const QString singleName =
        selectedCount < 2 ? target.row(target.singleSelectionRow()).name : QString();
    if (messageBox(confirmationMessage(kind, selectedCount, singleName)) != Answer::Yes) {
        target.reconcileSummary();
        return;
    }

    QList<int> positions;
    QList<RemovalRow> rows;
    for (int r = 1; r <= target.rowCount(); ++r) {
        if (!target.isSelected(r))
            continue;
        // positions[i] and rows[i] belong to the same file; the second pass relies on both lists
        // growing together.
        positions << r;
        rows << target.row(r);
    }
    const qint32 result = kind == RemovalKind::Delete ? ShellDelete(rows) : ShellRecycle(rows);
    if (result != 0)
        messageBox(inUseMessage());

    // 64-bit byte totals, like the file entries: removing over 2 GiB is common.
    int removed = 0;
    qint64 sizeTotal = 0;
    qint64 allocatedTotal = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const RemovalRow& row = rows[i];
        // With no failure the disk is not asked again. If one of three removals failed, all three
        // rows are asked, since result is a count and does not tell which one it was.
        if (result != 0 && !FileIsGone(row.path()))
            continue;
        guard.check(target.dropListedFile());
        ++removed;
        sizeTotal += row.sizeBytes;
        allocatedTotal += row.allocatedBytes;
        guard.check(target.dropListedAllocated(row.allocatedBytes));
        log.MakeLogEntry(
            removedFileEntry(kind, row.location, row.name, row.sizeText, row.allocatedText));
        target.markDeleted(positions[i]);
    }
    for (const QString& entry : totalEntries(kind, removed, sizeTotal, allocatedTotal))
        log.MakeLogEntry(entry);
    // The row numbers in positions were taken before the loop, so rows may be dropped only after
    // it.
    target.compact();
    target.reconcileSummary();
}

void Delete2(RemovalTarget& target, ActivityLog& log) {
    runRemoval(RemovalKind::Delete, target, log);
}

void Recycle2(RemovalTarget& target, ActivityLog& log) {
    runRemoval(RemovalKind::Recycle, target, log);
}

}  // namespace mv
