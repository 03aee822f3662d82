// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/scan/ScanSession.h"

#include <QTimer>

#include "core/log/ActivityLog.h"
#include "core/results/Results.h"
#include "core/scan/ScanTexts.h"
#include "core/shell/Guard.h"

namespace mv {

namespace {
// How long one step works before the event loop runs again.
constexpr std::chrono::milliseconds StepBudget{20};
// How often a paused scan looks whether it may go on.
constexpr std::chrono::milliseconds PausedPoll{50};
}  // namespace

ScanSession::ScanSession(Results& results, ActivityLog& log, QObject* parent)
    : QObject(parent), results_(results), log_(log), stepper_(new QTimer(this)) {
    connect(stepper_, &QTimer::timeout, this, &ScanSession::step);
}

ScanSession::~ScanSession() = default;

void ScanSession::requestStop() {
    if (state_.ScanRunning)
        state_.StopRequested = true;
}

bool ScanSession::start(const ScanPlan& plan) {
    if (state_.ScanRunning || stepping_)
        return false;
    Guard guard(QStringLiteral("ScanButton_Click"));
    state_ = {true, false};
    plan_ = plan;
    tableFull_ = false;
    skipped_ = 0;
    packageFiles_ = 0;
    guard.step([&] { logScanBegun(log_, plan_.kind); });
    ScanHooks hooks;
    // A session that has ended while a step was still under way (the window
    // closed during a message box) stops that step too.
    hooks.stopRequested = [this] { return state_.StopRequested || !state_.ScanRunning; };
    hooks.directoryEntered = [this](const QString& dir) { emit directoryEntered(dir); };
    hooks.fileAccepted = [this](const FileEntry&) { emit fileAccepted(); };
    hooks.volumeNotAnswering = [this](const QString& volume) { emit volumeNotAnswering(volume); };
    // The walk's readers start on the disk now, while the window sets itself
    // up; nothing of the walk is taken before the first step.
    engine_ = std::make_unique<ScanEngine>(plan_, results_.table(), totals_, std::move(hooks));
    guard.step([&] { emit begun(plan_.kind); });
    guard.step([&] { results_.table().EmptyListBox(); });
    totals_ = {};
    stepper_->start(0);
    return true;
}

void ScanSession::step() {
    if (stepping_ || !engine_)
        return;
    if (paused_ && paused_()) {
        stepper_->start(PausedPoll);
        return;
    }
    // No timer runs while a step shows a message box.
    stepper_->stop();
    stepping_ = true;
    const bool ended = engine_->step(StepBudget);
    stepping_ = false;
    if (!state_.ScanRunning)
        engine_.reset();
    else if (ended)
        finish(true);
    else
        stepper_->start(0);
}

void ScanSession::endForClosing() {
    if (!state_.ScanRunning)
        return;
    state_.StopRequested = true;
    finish(false);
}

void ScanSession::finish(bool showNotice) {
    stepper_->stop();
    if (engine_) {
        tableFull_ = engine_->tableFull();
        skipped_ = engine_->skippedDirectories();
        packageFiles_ = engine_->packageFiles();
    }
    // A step under way lets go of the engine when it returns.
    if (!stepping_)
        engine_.reset();
    Guard guard(QStringLiteral("ScanButton_Click"));
    const bool interrupted = state_.StopRequested;
    guard.step([&] { emit walkEnded(interrupted); });
    guard.step([&] { logScanEnded(log_, interrupted, totals_, skipped_, packageFiles_); });
    state_ = {};
    guard.step([&] { results_.sortAfterScanFinished(); });
    emit finished();
    if (!showNotice)
        return;
    if (tableFull_)
        TableFullNotice(totals_.FilesFound);
    else if (totals_.FilesFound >= OptimizeCap)
        ManyFilesNotice(totals_.FilesFound, plan_.optimize);
}

}  // namespace mv
