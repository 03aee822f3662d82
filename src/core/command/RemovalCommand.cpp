#include "core/command/RemovalCommand.h"

#include <QElapsedTimer>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/command/FileOutput.h"
#include "core/log/LogLine.h"
#include "core/platform/Terminal.h"
#include "core/removal/RemovalRun.h"
#include "core/removal/TableRemovalTarget.h"
#include "core/results/Results.h"
#include "core/scan/ListCommand.h"

namespace mv {

namespace {

// Files handed to one removeRows call: between two calls a request to stop is
// taken in, and the output so far reaches its reader. Each call also reads
// anew which files the user's processes hold open.
constexpr qsizetype BatchSize = 2000;

// The progress line on a terminal: shown once the run has taken a moment, at
// most ten times a second, and wiped at the end.
class ProgressLine {
  public:
    ProgressLine(RemovalKind kind, qsizetype total)
        : kind_(kind), total_(total), shown_(standardErrorIsTerminal()) {
        clock_.start();
    }
    ~ProgressLine() { wipe(); }
    // Before any other line on standard error.
    void wipe() {
        if (width_ > 0)
            std::fprintf(stderr, "\r%*s\r", int(width_), "");
        width_ = 0;
    }
    void update(qsizetype done) {
        if (!shown_ || clock_.elapsed() < 1000 || clock_.elapsed() - lastShown_ < 100)
            return;
        lastShown_ = clock_.elapsed();
        const QByteArray text = progressText(kind_, int(done), int(total_)).toUtf8();
        std::fprintf(stderr, "\r%s%*s", text.constData(),
                     int(qMax<qsizetype>(0, width_ - text.size())), "");
        width_ = qMax(width_, text.size());
    }

  private:
    RemovalKind kind_;
    qsizetype total_;
    bool shown_;
    QElapsedTimer clock_;
    qint64 lastShown_ = 0;
    qsizetype width_ = 0;
};

}  // namespace

int removeScannedFiles(RemovalKind kind, ScannedFiles& files, FileOutput& output) {
    const ResultTable& table = files.results.table();
    // The window's own reading of its rows, with none of its hooks.
    const RemovalHooks noHooks;
    TableRemovalTarget target(files.results, noHooks);
    QList<RemovalRow> rows;
    QList<ResultRow> listed;
    for (int p = 1; p <= table.rowCount(); ++p) {
        rows << target.row(p);
        listed << table.row(p);
    }
    const FileOutcome removed{
        kind == RemovalKind::Delete ? QStringLiteral("deleted") : QStringLiteral("trashed"),
        QString(), true};
    const FileOutcome gone{QStringLiteral("gone"), QString(), false};

    ProgressLine progress(kind, rows.size());
    const auto report = [&](const char* what, const QString& text) {
        progress.wipe();
        std::fprintf(stderr, "morvantis: %s: %s\n", what, terminalField(text).constData());
    };
    RemovalTally total;
    qsizetype done = 0;
    int writeError = 0;
    for (qsizetype start = 0; start < rows.size(); start += BatchSize) {
        const QList<RemovalRow> batch = rows.mid(start, BatchSize);
        QList<qsizetype> keptRows;
        const RemovalTally tally =
            removeRows(kind, batch, files.log, [&](qsizetype index, RowFate fate) {
                const qsizetype row = start + index;
                if (fate == RowFate::Removed) {
                    output.add(listed[row], &removed);
                } else if (fate == RowFate::Vanished) {
                    output.add(listed[row], &gone);
                    report("already gone", rows[row].path());
                } else {
                    keptRows << row;
                }
                progress.update(++done);
            });
        // The reasons come in the order the files were kept.
        for (qsizetype k = 0; k < keptRows.size() && k < tally.kept.size(); ++k) {
            const QString& reason = tally.kept[k].description;
            report("not removed", reason);
            const FileOutcome kept{QStringLiteral("kept"), reason, false};
            output.add(listed[keptRows[k]], &kept);
        }
        total.removed += tally.removed;
        total.sizeBytes += tally.sizeBytes;
        total.recoveredBytes += tally.recoveredBytes;
        total.kept += tally.kept;
        if (!output.flush() && writeError == 0)
            writeError = errno;
        if (files.pollStop())
            break;
    }
    progress.wipe();
    if (writeError != 0)
        std::fprintf(stderr, "morvantis: the list could not be written: %s\n",
                     std::strerror(writeError));
    finishRemoval(kind, total, files.log);
    return total.kept.isEmpty() && writeError == 0 ? 0 : 1;
}

}  // namespace mv
