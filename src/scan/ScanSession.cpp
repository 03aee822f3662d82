/*
 * Runs a scan as a series of timer ticks, so start() returns at once and the walk goes on from the
 * event loop. Each tick gives the engine one time slice; the tick that completes the walk calls
 * finish(), and endForClosing() gets there without waiting for a tick. engine_ lives only between
 * start() and finish(), while plan_ and totals_ stay for the closing steps and for callers.
 */
#include "scan/ScanSession.h"

#include <QTimer>

#include "log/ActivityLog.h"
#include "results/Results.h"
#include "scan/RestrictionTest.h"
#include "scan/ScanTexts.h"
#include "shell/Guard.h"

namespace mv {

namespace {
// How long one step works before the event loop runs again.
constexpr std::chrono::milliseconds StepBudget{20};
}  // namespace

ScanSession::ScanSession(AgeFilter& age, RestrictionTest& restriction, Results& results,
                         ActivityLog& log, QObject* parent)
    : QObject(parent),
      age_(age),
      restriction_(restriction),
      results_(results),
      log_(log),
      stepper_(new QTimer(this)) {
    // A zero interval fires again as soon as the waiting events have been handled.
    stepper_->setInterval(0);
    connect(stepper_, &QTimer::timeout, this, &ScanSession::step);
}

ScanSession::~ScanSession() = default;

void ScanSession::requestStop() {
    if (running_)
        stopRequested_ = true;
}

bool ScanSession::start(const ScanPlan& plan) {
    if (running_)
        return false;
    Guard guard(QStringLiteral("ScanButton_Click"));
    running_ = true;
    stopRequested_ = false;
    // Kept as a member because the walk outlasts this call and finish() still reads the optimize
    // choice.
    plan_ = plan;
    guard.step([&] { logScanBegun(log_, plan_.kind); });
    guard.step([&] { restriction_.ParsUserArray(); });
    guard.step([&] { results_.table().EmptyListBox(); });
    totals_ = {};
    ScanHooks hooks;
    hooks.stopRequested = [this] { return stopRequested_; };
    hooks.directoryEntered = [this](const QString& dir) { emit directoryEntered(dir); };
    hooks.fileAccepted = [this](const FileEntry&) { emit fileAccepted(); };
    engine_ = std::make_unique<ScanEngine>(plan_, age_, restriction_, results_.table(), totals_,
                                           std::move(hooks));
    stepper_->start();
    return true;
}

void ScanSession::step() {
    if (engine_ && engine_->step(StepBudget))
        finish(true);
}

void ScanSession::endForClosing() {
    if (!running_)
        return;
    stopRequested_ = true;
    finish(false);
}

void ScanSession::finish(bool showNotice) {
    // Stopped first, so an event loop opened by a slot or a notice cannot bring another tick.
    stepper_->stop();
    tableFull_ = engine_->tableFull();
    skipped_ = engine_->skippedDirectories();
    packageFiles_ = engine_->packageFiles();
    engine_.reset();
    Guard guard(QStringLiteral("ScanButton_Click"));
    // running_ is still true while walkEnded is handled, so a slot could still request a stop; the
    // copy makes the signal and the log agree.
    const bool interrupted = stopRequested_;
    guard.step([&] { emit walkEnded(interrupted); });
    guard.step([&] { logScanEnded(log_, interrupted, totals_, skipped_, packageFiles_); });
    stopRequested_ = false;
    running_ = false;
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
