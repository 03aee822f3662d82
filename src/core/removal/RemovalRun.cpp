#include "core/removal/RemovalRun.h"

#include <algorithm>

#include "core/log/ActivityLog.h"
#include "core/platform/Platform.h"
#include "core/shell/Guard.h"

namespace mv {

namespace {

// A file that a process of the user has opened since the scan is left alone,
// as a file the remover could not remove.
RemovalOutcome heldOpen(const RemovalRow& row) {
    return Failure::of(Err::PermissionDenied,
                       describeError(Err::PermissionDenied) +
                           QStringLiteral(": the file is held open by a program: ") + row.path());
}

template <class Remove>
QList<RemovalOutcome> removeEach(const QList<RemovalRow>& rows, const RemovalProgress& progress,
                                 Remove remove) {
    const OpenFileSet open = platform().fileChecks().openFiles();
    QList<RemovalOutcome> outcomes;
    outcomes.reserve(rows.size());
    for (const RemovalRow& row : rows) {
        if (open.contains(row.identity))
            outcomes.append(heldOpen(row));
        else
            outcomes.append(remove(row.path(), row.identity));
        if (progress)
            progress(int(outcomes.size()));
    }
    return outcomes;
}

}  // namespace

qint32 failedCount(const QList<RemovalOutcome>& outcomes) {
    return qint32(std::count_if(outcomes.begin(), outcomes.end(),
                                [](const RemovalOutcome& o) { return bool(o); }));
}

QList<RemovalOutcome> ShellDelete(const QList<RemovalRow>& rows, const RemovalProgress& progress) {
    FileRemover& remover = platform().remover();
    return removeEach(rows, progress, [&](const QString& path, const FileIdentity& seen) {
        return remover.remove(path, seen);
    });
}

QList<RemovalOutcome> ShellRecycle(const QList<RemovalRow>& rows, const RemovalProgress& progress) {
    const OpenFileSet open = platform().fileChecks().openFiles();
    QList<RemovalRequest> files;
    files.reserve(rows.size());
    QList<bool> held;
    held.reserve(rows.size());
    for (const RemovalRow& row : rows) {
        held.append(open.contains(row.identity));
        if (!held.last())
            files.append({row.path(), row.identity});
    }
    const int heldCount = int(rows.size() - files.size());
    const QList<RemovalOutcome> moved = platform().remover().moveAllToTrash(
        files, progress ? RemovalProgress([&](int done) { progress(done + heldCount); })
                        : RemovalProgress());
    QList<RemovalOutcome> outcomes;
    outcomes.reserve(rows.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (held[i])
            outcomes.append(heldOpen(rows[i]));
        else
            outcomes.append(moved[next++]);
    }
    return outcomes;
}

bool FileIsGone(const RemovalOutcome& outcome) {
    Guard guard(QStringLiteral("FileIsGone"));
    return guard.check(outcome.checkFailure) && outcome.gone;
}

void runRemoval(RemovalKind kind, RemovalTarget& target, ActivityLog& log) {
    Guard guard(kind == RemovalKind::Delete ? QStringLiteral("Delete2")
                                            : QStringLiteral("Recycle2"));
    const int selectedCount = target.selectedCount();
    if (selectedCount == 0) {
        messageBox(noSelectionMessage());
        return;
    }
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
        positions << r;
        rows << target.row(r);
    }
    const RemovalProgress progress = [&](int done) { target.showProgress(done, int(rows.size())); };
    const QList<RemovalOutcome> outcomes =
        kind == RemovalKind::Delete ? ShellDelete(rows, progress) : ShellRecycle(rows, progress);
    const qint32 result = failedCount(outcomes);
    if (result != 0)
        messageBox(inUseMessage());

    // 64-bit byte totals, like the file entries: removing over 2 GiB is common.
    int removed = 0;
    qint64 sizeTotal = 0;
    qint64 allocatedTotal = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const RemovalRow& row = rows[i];
        if (result != 0 && !FileIsGone(outcomes[i]))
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
