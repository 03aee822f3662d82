// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/log/ActivityLog.h"
#include "core/removal/RemovalRun.h"
#include "core/removal/RemovalWorker.h"

namespace mv {

// One removal of listed rows, in steps, free of any window and of any event
// loop. A file that a process of the user holds open is kept; the others go to
// the platform's remover on a worker thread, in order. Each file's entry
// reaches the log file right before the file goes and is taken back when it
// stays, so that a run that dies half-way leaves a log naming every file it
// removed; each batch's entries are on disk before the next batch starts.
//
// A file whose volume does not answer within answerWithin is kept with the
// reason, and so is every further file of that volume; the volume is named
// once and the other files go on, on a new worker. The worker left waiting
// removes nothing more.
class RemovalEngine {
  public:
    struct Hooks {
        // Each row's fate, right after its file was handled (the held ones first).
        RowFateHandler onRow;
        // A volume did not answer; its files are kept. Once per volume.
        std::function<void(const QString& volume)> volumeNotAnswering;
    };

    RemovalEngine(RemovalKind kind, QList<RemovalRow> rows, ActivityLog& log, Hooks hooks,
                  std::chrono::milliseconds answerWithin = std::chrono::seconds(5));
    ~RemovalEngine();
    RemovalEngine(const RemovalEngine&) = delete;
    RemovalEngine& operator=(const RemovalEngine&) = delete;

    // Handles what the remover reports for about budget (longer only while a
    // log entry is written). True once the run has ended: every row has its
    // fate, or the run was stopped.
    bool step(std::chrono::milliseconds budget);
    // No further file goes. The file in hand is waited for a moment; if its
    // volume does not answer by then, the run ends without it (kept).
    void stop();
    bool ended() const { return ended_; }
    const RemovalTally& tally() const { return tally_; }

  private:
    void begin();
    void startWorker();
    void handle(const RemovalWorker::Report& report);
    void fileDone(qsizetype row, const RemovalOutcome& outcome);
    void keep(qsizetype row, const Failure& reason);
    // The worker has kept silent too long: gives up on its file's volume.
    void giveUpOnSilentVolume();
    // The stop's grace is over: ends without the file in hand.
    void abandonAfterStop();

    RemovalKind kind_;
    QList<RemovalRow> rows_;
    ActivityLog::Held held_;
    Hooks hooks_;
    std::chrono::milliseconds answerWithin_;
    RemovalTally tally_;
    std::vector<char> handled_;  // per row: its fate is known
    QList<qsizetype> rowOf_;     // the row of each file the worker was given
    std::unique_ptr<RemovalWorker> worker_;
    qsizetype inHand_ = -1;  // the row whose entry is written ahead
    QSet<quint64> silentDevices_;
    std::optional<std::chrono::steady_clock::time_point> stoppedAt_;
    bool begun_ = false;
    bool ended_ = false;
};

}  // namespace mv
