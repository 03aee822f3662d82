// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/removal/RemovalSession.h"

#include <QTimer>
#include <chrono>

#include "core/removal/RemovalEngine.h"
#include "core/shell/Guard.h"

namespace mv {

namespace {
// How long one step works before the event loop runs again.
constexpr std::chrono::milliseconds StepBudget{20};
// How long closing the window waits for the file in hand at most.
constexpr std::chrono::milliseconds ClosingWait{500};
}  // namespace

RemovalSession::RemovalSession(ActivityLog& log, QObject* parent)
    : QObject(parent), log_(log), stepper_(new QTimer(this)) {
    // The timer only drives step(); it stays idle until start() arms it.
    connect(stepper_, &QTimer::timeout, this, &RemovalSession::step);
}

RemovalSession::~RemovalSession() = default;

QString RemovalSession::guardName() const {
    return kind_ == RemovalKind::Delete ? QStringLiteral("Delete2") : QStringLiteral("Recycle2");
}

bool RemovalSession::start(RemovalKind kind, RemovalTarget& target) {
    if (running())
        return false;
    kind_ = kind;
    Guard guard(guardName());
    const int selectedCount = target.selectedCount();
    if (selectedCount == 0) {
        messageBox(noSelectionMessage());
        return false;
    }
    // singleSelectionRow() means something only while one row is selected, so the name is looked
    // up just for that case and stays empty for a larger selection.
    const QString singleName =
        selectedCount < 2 ? target.row(target.singleSelectionRow()).name : QString();
    if (messageBox(confirmationMessage(kind, selectedCount, singleName)) != Answer::Yes) {
        target.reconcileSummary();
        return false;
    }

    // The three lists are filled in the same order, so the index the engine reports for a file
    // also finds its table row and its allocated bytes. With rows 2, 5 and 9 selected, positions_
    // is {2, 5, 9} and index 1 leads back to row 5.
    target_ = &target;
    positions_.clear();
    allocated_.clear();
    QList<RemovalRow> rows;
    for (int r = 1; r <= target.rowCount(); ++r) {
        if (!target.isSelected(r))
            continue;
        positions_ << r;
        rows << target.row(r);
        allocated_ << rows.last().allocatedBytes;
    }
    done_ = 0;
    RemovalEngine::Hooks hooks;
    hooks.onRow = [this](qsizetype index, RowFate fate) { rowDone(index, fate); };
    hooks.volumeNotAnswering = [this](const QString& volume) { emit volumeNotAnswering(volume); };
    engine_ = std::make_unique<RemovalEngine>(kind, std::move(rows), log_, std::move(hooks));
    // A zero timeout fires from the event loop, so start() returns before the first step is made.
    stepper_->start(0);
    return true;
}

// Rows are only marked here; compact() waits for finish(), so it cannot shift the row numbers in
// positions_ during the run.
void RemovalSession::rowDone(qsizetype index, RowFate fate) {
    Guard guard(guardName());
    // A file gone either way leaves the grid and the listed totals.
    if (fate != RowFate::Kept) {
        guard.check(target_->dropListedFile());
        guard.check(target_->dropListedAllocated(allocated_[index]));
        target_->markDeleted(positions_[index]);
    }
    ++done_;
    target_->showProgress(done_, int(positions_.size()));
    emit progress(done_, int(positions_.size()));
}

void RemovalSession::step() {
    // A message box opened during a step runs its own event loop, through which this slot could be
    // entered again; stepping_ keeps the engine from being stepped twice at once.
    if (stepping_ || !engine_)
        return;
    // No timer runs while a step shows a message box.
    stepper_->stop();
    if (!advance(StepBudget))
        stepper_->start(0);
}

// Returns true once the run has ended. By then finish() has destroyed the engine, so callers must
// not touch engine_ without testing it again.
bool RemovalSession::advance(std::chrono::milliseconds budget) {
    stepping_ = true;
    const bool ended = engine_->step(budget);
    stepping_ = false;
    if (ended)
        finish(true);
    return ended;
}

// Only passes the request on; the closing work is still done by the step that sees the engine end.
void RemovalSession::requestStop() {
    if (engine_)
        engine_->stop();
}

void RemovalSession::endForClosing() {
    // While stepping_ is set the engine's step() is still on the call stack, and finishing here
    // would destroy the engine underneath it.
    if (!engine_ || stepping_)
        return;
    stepper_->stop();
    engine_->stop();
    stepping_ = true;
    // The result is not needed: the run is finished next, whether or not the file in hand was done
    // in time.
    engine_->step(ClosingWait);
    stepping_ = false;
    finish(false);
}

void RemovalSession::runToEnd() {
    stepper_->stop();
    while (engine_ && !advance(std::chrono::hours(1))) {
    }
}

void RemovalSession::finish(bool showNotice) {
    stepper_->stop();
    // The tally is copied first because the engine holding it is destroyed before the closing
    // entries are written.
    const RemovalTally tally = engine_->tally();
    // A worker left waiting on a volume stays behind; the engine lets go of it.
    engine_.reset();
    Guard guard(guardName());
    guard.step([&] { finishRemoval(kind_, tally, log_, showNotice); });
    guard.step([&] { target_->compact(); });
    guard.step([&] { target_->reconcileSummary(); });
    // The target is let go before finished() is emitted as the last act, so a slot may start
    // another run from there.
    target_ = nullptr;
    emit finished();
}

}  // namespace mv
