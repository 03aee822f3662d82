// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/removal/RemovalEngine.h"

#include <algorithm>
#include <utility>

#include "core/platform/Platform.h"
#include "core/removal/RemovalTexts.h"
#include "core/shell/Guard.h"

namespace mv {

namespace {

using Clock = std::chrono::steady_clock;

// How often a step looks whether the worker has kept silent too long.
constexpr std::chrono::milliseconds SilenceCheck{100};
// How long the remover may wait for a disk to write what it needs: a busy
// disk may take many seconds, but a volume that has stopped answering is
// almost always met earlier, when a file's directory is opened.
constexpr std::chrono::seconds FlushWithin{60};
// How long a stopped run waits for the file in hand.
constexpr std::chrono::milliseconds StopGrace{250};

// A file that a process of the user has opened since the scan is left alone,
// as a file the remover could not remove.
Failure heldOpen(const RemovalRow& row) {
    return Failure::of(Err::PermissionDenied,
                       describeError(Err::PermissionDenied) +
                           QStringLiteral(": the file is held open by a program: ") + row.path());
}

}  // namespace

RemovalEngine::RemovalEngine(RemovalKind kind, QList<RemovalRow> rows, ActivityLog& log,
                             Hooks hooks, std::chrono::milliseconds answerWithin)
    : kind_(kind),
      rows_(std::move(rows)),
      held_(log),
      hooks_(std::move(hooks)),
      answerWithin_(answerWithin),
      handled_(size_t(rows_.size()), 0) {}

RemovalEngine::~RemovalEngine() = default;

void RemovalEngine::begin() {
    begun_ = true;
    const OpenFileSet open = platform().fileChecks().openFiles();
    for (qsizetype r = 0; r < rows_.size(); ++r)
        if (open.contains(rows_[r].identity))
            keep(r, heldOpen(rows_[r]));
    startWorker();
}

void RemovalEngine::startWorker() {
    QList<RemovalRequest> files;
    rowOf_.clear();
    for (qsizetype r = 0; r < rows_.size(); ++r) {
        if (handled_[size_t(r)])
            continue;
        files.append({rows_[r].path(), rows_[r].identity});
        rowOf_ << r;
    }
    if (files.isEmpty() || stoppedAt_) {
        ended_ = true;
        return;
    }
    worker_ = std::make_unique<RemovalWorker>(platform().remover(), kind_, std::move(files));
}

bool RemovalEngine::step(std::chrono::milliseconds budget) {
    if (!begun_)
        begin();
    const auto deadline = Clock::now() + budget;
    while (!ended_) {
        const auto now = Clock::now();
        const std::vector<RemovalWorker::Report> reports =
            worker_->take(std::min(deadline, now + SilenceCheck));
        for (const RemovalWorker::Report& report : reports) {
            handle(report);
            if (ended_)
                return true;
        }
        if (stoppedAt_ && Clock::now() - *stoppedAt_ >= StopGrace)
            abandonAfterStop();
        else if (reports.empty() && !worker_->waitingForAnswer() &&
                 worker_->silentFor() >= (worker_->flushing() ? FlushWithin : answerWithin_))
            giveUpOnSilentVolume();
        if (Clock::now() >= deadline)
            break;
    }
    return ended_;
}

void RemovalEngine::stop() {
    if (!stoppedAt_)
        stoppedAt_ = Clock::now();
}

void RemovalEngine::handle(const RemovalWorker::Report& report) {
    using Kind = RemovalWorker::Report::Kind;
    switch (report.kind) {
        case Kind::AboutToRemove: {
            if (stoppedAt_) {
                worker_->answer(false);
                break;
            }
            // The entry goes to the file before the file goes: a process killed
            // in between leaves the entry of a file still there at most, never
            // a removed file without its entry.
            const qsizetype row = rowOf_[report.index];
            const RemovalRow& r = rows_[row];
            held_.writeAhead(
                removedFileEntry(kind_, r.location, r.name, r.sizeText, r.allocatedText));
            inHand_ = row;
            worker_->answer(true);
            break;
        }
        case Kind::FileDone:
            fileDone(rowOf_[report.index], report.outcome);
            break;
        case Kind::BatchDone:
            held_.flush();
            break;
        case Kind::Ended:
            // Every file given has its fate, or the run was stopped.
            worker_.reset();
            ended_ = true;
            break;
    }
}

void RemovalEngine::fileDone(qsizetype row, const RemovalOutcome& outcome) {
    RowFate fate = RowFate::Removed;
    if (outcome)
        fate = FileIsGone(outcome) ? RowFate::Vanished : RowFate::Kept;
    const RemovalRow& r = rows_[row];
    const bool writtenAhead = inHand_ == row;
    inHand_ = -1;
    if (fate == RowFate::Removed) {
        ++tally_.removed;
        tally_.sizeBytes += r.sizeBytes;
        if (outcome.freesSpace)
            tally_.recoveredBytes += r.allocatedBytes;
        held_.confirm();
    } else {
        if (writtenAhead)
            held_.takeBack();
        if (fate == RowFate::Kept)
            tally_.kept << *outcome.failure;
    }
    handled_[size_t(row)] = 1;
    if (hooks_.onRow)
        hooks_.onRow(row, fate);
}

void RemovalEngine::keep(qsizetype row, const Failure& reason) {
    tally_.kept << reason;
    handled_[size_t(row)] = 1;
    if (hooks_.onRow)
        hooks_.onRow(row, RowFate::Kept);
}

void RemovalEngine::giveUpOnSilentVolume() {
    // The file the worker turned to last; before it turned to any, the first
    // it was given.
    const qsizetype file = worker_->currentFile();
    qsizetype stuck = file >= 0 && !handled_[size_t(rowOf_[file])] ? rowOf_[file] : -1;
    for (qsizetype i = 0; stuck < 0 && i < rowOf_.size(); ++i)
        if (!handled_[size_t(rowOf_[i])])
            stuck = rowOf_[i];
    // The worker waits on the volume; it is left behind and removes nothing
    // more. An entry written ahead for the file in its hands stays in the log
    // file: that file may still go when the volume answers.
    worker_.reset();
    inHand_ = -1;
    if (stuck < 0) {
        ended_ = true;
        return;
    }
    const RemovalRow& r = rows_[stuck];
    const quint64 device = r.identity.device;
    keep(stuck, notAnsweringFailure(r.path()));
    if (!silentDevices_.contains(device)) {
        silentDevices_.insert(device);
        if (hooks_.volumeNotAnswering)
            hooks_.volumeNotAnswering(platform().volumes().volumeOf(r.path()));
    }
    for (qsizetype row = 0; row < rows_.size(); ++row)
        if (!handled_[size_t(row)] && rows_[row].identity.device == device)
            keep(row, silentVolumeFailure(rows_[row].path()));
    startWorker();
}

void RemovalEngine::abandonAfterStop() {
    const qsizetype stuck = inHand_;
    worker_.reset();
    inHand_ = -1;
    if (stuck >= 0)
        keep(stuck, stoppedWhileWaitingFailure(rows_[stuck].path()));
    ended_ = true;
}

}  // namespace mv
