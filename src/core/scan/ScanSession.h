// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "core/scan/ScanEngine.h"
#include "core/scan/ScanState.h"

class QTimer;

namespace mv {

class ActivityLog;
class Results;

// One scan from its opening log lines to its closing sort and notice, without a
// window; the window and the command line both run their scans through it.
//
// start() logs " " and the scan's begun line, emits begun (the window sets
// itself up for the scan), empties the result table and zeroes the totals; the walk then runs in
// short steps of the event loop, so the caller's window keeps painting and its stop button, Esc and
// closing get through between two steps. When the walk ends (its end, a stop request, the Optimize
// cap or a full table), walkEnded lets the window restore itself; then the closing lines are
// logged, the running and stop flags cleared, the table sorted largest first, finished is emitted,
// and the notice of a large result follows.
//
// A step never runs inside another: a message box shown during a step (a
// vanished disk, an unexpected error) holds the scan until it is answered, and
// while the caller's pause test answers true (a modal box or dialog of the
// window is up) no step runs, as a modal box holds the whole window.
class ScanSession : public QObject {
    Q_OBJECT
  public:
    ScanSession(Results& results, ActivityLog& log, QObject* parent = nullptr);
    ~ScanSession() override;

    // The run state; the window's keys read it while a scan runs.
    ScanState& state() { return state_; }
    bool running() const { return state_.ScanRunning; }
    bool stopRequested() const { return state_.StopRequested; }
    // The stop button and Esc: the scan ends at its next step, as interrupted.
    void requestStop();
    // While this answers true, the scan waits.
    void setPauseTest(std::function<bool()> paused) { paused_ = std::move(paused); }

    // The totals of the latest scan; removals lower them afterwards.
    ScanTotals& totals() { return totals_; }
    const ScanTotals& totals() const { return totals_; }
    // The kind of the running or latest scan.
    ScanKind kind() const { return plan_.kind; }
    bool tableFull() const { return tableFull_; }
    int skippedDirectories() const { return skipped_; }

    // Starts a scan with the plan and its rules (prepareScan()), which it
    // keeps to its end; false (and nothing done) while one runs.
    bool start(const ScanPlan& plan);
    // Ends the running scan now as interrupted, with its closing lines logged
    // but without the notice: the window is closing.
    void endForClosing();

  signals:
    // The begun lines are logged; the result table is not emptied yet.
    void begun(ScanKind kind);
    void directoryEntered(const QString& dir);
    // An accepted file was appended to the table; totals() counts it.
    void fileAccepted();
    // A volume did not answer within a few seconds; the scan goes on without
    // it. Once per volume and scan.
    void volumeNotAnswering(const QString& volume);
    // The walk has ended; the closing lines are not logged yet.
    void walkEnded(bool interrupted);
    // The closing lines are logged and the table is sorted.
    void finished();

  private:
    void step();
    void finish(bool showNotice);

    Results& results_;
    ActivityLog& log_;
    QTimer* stepper_;
    std::unique_ptr<ScanEngine> engine_;
    ScanPlan plan_;
    ScanTotals totals_;
    ScanState state_;
    std::function<bool()> paused_;
    bool stepping_ = false;
    bool tableFull_ = false;
    int skipped_ = 0;
    int packageFiles_ = 0;
};

}  // namespace mv
