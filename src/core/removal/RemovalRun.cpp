// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/removal/RemovalRun.h"

#include <utility>

#include "core/log/ActivityLog.h"
#include "core/platform/Platform.h"
#include "core/shell/ErrorReport.h"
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

// Logs and counts each file as the platform reports it.
class RowLogger : public RemovalObserver {
  public:
    // rowOf: the row of each file handed to the platform, by its index there.
    RowLogger(RemovalKind kind, const QList<RemovalRow>& rows, QList<qsizetype> rowOf,
              ActivityLog& log, const RowFateHandler& onRow)
        : kind_(kind), rows_(rows), rowOf_(std::move(rowOf)), held_(log), onRow_(onRow) {}

    // A row whose file was never handed to the platform.
    void kept(qsizetype row, const RemovalOutcome& outcome) {
        tally.kept << *outcome.failure;
        if (onRow_)
            onRow_(row, RowFate::Kept);
    }

    // The entry goes to the file before the file goes: a process killed in
    // between leaves the entry of a file still there at most, never a removed
    // file without its entry.
    void aboutToRemove(qsizetype index) override {
        const RemovalRow& row = rows_[rowOf_[index]];
        held_.writeAhead(
            removedFileEntry(kind_, row.location, row.name, row.sizeText, row.allocatedText));
    }

    void fileDone(qsizetype index, const RemovalOutcome& outcome) override {
        const RemovalRow& row = rows_[rowOf_[index]];
        RowFate fate = RowFate::Removed;
        if (outcome)
            fate = FileIsGone(outcome) ? RowFate::Vanished : RowFate::Kept;
        if (fate == RowFate::Removed) {
            ++tally.removed;
            tally.sizeBytes += row.sizeBytes;
            if (outcome.freesSpace)
                tally.recoveredBytes += row.allocatedBytes;
            held_.confirm();
        } else {
            held_.takeBack();
            if (fate == RowFate::Kept)
                tally.kept << *outcome.failure;
        }
        if (onRow_)
            onRow_(rowOf_[index], fate);
    }
    void batchDone() override { held_.flush(); }

    RemovalTally tally;

  private:
    RemovalKind kind_;
    const QList<RemovalRow>& rows_;
    QList<qsizetype> rowOf_;
    ActivityLog::Held held_;
    const RowFateHandler& onRow_;
};

}  // namespace

bool FileIsGone(const RemovalOutcome& outcome) {
    Guard guard(QStringLiteral("FileIsGone"));
    return guard.check(outcome.checkFailure) && outcome.gone;
}

RemovalTally removeRows(RemovalKind kind, const QList<RemovalRow>& rows, ActivityLog& log,
                        const RowFateHandler& onRow) {
    const OpenFileSet open = platform().fileChecks().openFiles();
    QList<RemovalRequest> files;
    QList<qsizetype> rowOf;
    QList<qsizetype> held;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (open.contains(rows[r].identity)) {
            held << r;
            continue;
        }
        files.append({rows[r].path(), rows[r].identity});
        rowOf << r;
    }
    RowLogger logger(kind, rows, std::move(rowOf), log, onRow);
    for (const qsizetype r : held)
        logger.kept(r, heldOpen(rows[r]));
    platform().remover().removeAll(kind, files, logger);
    return logger.tally;
}

void finishRemoval(RemovalKind kind, const RemovalTally& tally, ActivityLog& log) {
    for (const QString& entry :
         totalEntries(kind, tally.removed, tally.sizeBytes, tally.recoveredBytes))
        log.MakeLogEntry(entry);
    if (tally.kept.isEmpty())
        return;
    AppendErrorRecords(tally.kept);
    messageBox(keptFilesMessage(tally.kept));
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
    int done = 0;
    const RemovalTally tally = removeRows(kind, rows, log, [&](qsizetype index, RowFate fate) {
        // A file gone either way leaves the grid and the listed totals.
        if (fate != RowFate::Kept) {
            guard.check(target.dropListedFile());
            guard.check(target.dropListedAllocated(rows[index].allocatedBytes));
            target.markDeleted(positions[index]);
        }
        target.showProgress(++done, int(rows.size()));
    });
    finishRemoval(kind, tally, log);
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
