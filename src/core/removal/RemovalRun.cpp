// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/removal/RemovalRun.h"

#include <chrono>

#include "core/log/ActivityLog.h"
#include "core/removal/RemovalEngine.h"
#include "core/removal/RemovalSession.h"
#include "core/shell/ErrorReport.h"
#include "core/shell/Guard.h"

namespace mv {

// Runs a removal to its end without an event loop, either for a bare list of rows or for a
// window's selection. The list path steps a RemovalEngine until it ends and returns its tally,
// which finishRemoval turns into log entries, error records and a notice. The selection path goes
// through a RemovalSession, which asks the user first and calls finishRemoval itself when it ends.
bool FileIsGone(const RemovalOutcome& outcome) {
    Guard guard(QStringLiteral("FileIsGone"));
    return guard.check(outcome.checkFailure) && outcome.gone;
}

RemovalTally removeRows(RemovalKind kind, const QList<RemovalRow>& rows, ActivityLog& log,
                        const RowFateHandler& onRow) {
    RemovalEngine engine(kind, rows, log, {onRow, {}});
    // The hour bounds one step, not the run: the loop goes on until the engine reports its end.
    while (!engine.step(std::chrono::hours(1))) {
    }
    return engine.tally();
}

void finishRemoval(RemovalKind kind, const RemovalTally& tally, ActivityLog& log, bool showNotice) {
    for (const QString& entry :
         totalEntries(kind, tally.removed, tally.sizeBytes, tally.recoveredBytes))
        log.MakeLogEntry(entry);
    if (tally.kept.isEmpty())
        return;
    AppendErrorRecords(tally.kept);
    if (showNotice)
        messageBox(keptFilesMessage(tally.kept));
}

void runRemoval(RemovalKind kind, RemovalTarget& target, ActivityLog& log) {
    RemovalSession session(log);
    if (session.start(kind, target))
        session.runToEnd();
}

void Delete2(RemovalTarget& target, ActivityLog& log) {
    runRemoval(RemovalKind::Delete, target, log);
}

void Recycle2(RemovalTarget& target, ActivityLog& log) {
    runRemoval(RemovalKind::Recycle, target, log);
}

}  // namespace mv
