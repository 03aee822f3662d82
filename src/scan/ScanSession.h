#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "scan/ScanEngine.h"

class QTimer;

namespace mv {

class ActivityLog;
class AgeFilter;
class RestrictionTest;
class Results;

// One scan from its opening log lines to its closing sort and notice, without a
// window; the window and the command line both run their scans through it.
//
// start() logs " " and the scan's begun line, splits the restricted
// extensions afresh, empties the result table and zeroes the totals; the walk
// then runs in short steps of the event loop, so the caller's window keeps
// painting and its stop button, Esc and closing get through between two steps.
// When the walk ends (its end, a stop request, the Optimize cap or a full
// table), walkEnded lets the window restore itself; then the closing lines are
// logged, the running and stop flags cleared, the table sorted largest first,
// finished is emitted, and the notice of a large result follows.
class ScanSession : public QObject {
    Q_OBJECT
  public:
    ScanSession(AgeFilter& age, RestrictionTest& restriction, Results& results, ActivityLog& log,
                QObject* parent = nullptr);
    ~ScanSession() override;

    bool running() const { return running_; }
    bool stopRequested() const { return stopRequested_; }
    // The stop button and Esc: the scan ends at its next step, as interrupted.
    void requestStop();

    // The totals of the latest scan; removals lower them afterwards.
    ScanTotals& totals() { return totals_; }
    const ScanTotals& totals() const { return totals_; }
    bool tableFull() const { return tableFull_; }
    int skippedDirectories() const { return skipped_; }

    // Starts a scan; false (and nothing done) while one runs.
    bool start(const ScanPlan& plan);
    // Ends the running scan now as interrupted, with its closing lines logged
    // but without the notice: the window is closing.
    void endForClosing();

  signals:
    void directoryEntered(const QString& dir);
    // An accepted file was appended to the table; totals() counts it.
    void fileAccepted();
    // The walk has ended; the closing lines are not logged yet.
    void walkEnded(bool interrupted);
    // The closing lines are logged and the table is sorted.
    void finished();

  private:
    void step();
    void finish(bool showNotice);

    AgeFilter& age_;
    RestrictionTest& restriction_;
    Results& results_;
    ActivityLog& log_;
    QTimer* stepper_;
    std::unique_ptr<ScanEngine> engine_;
    ScanPlan plan_;
    ScanTotals totals_;
    bool running_ = false;
    bool stopRequested_ = false;
    bool tableFull_ = false;
    int skipped_ = 0;
    int packageFiles_ = 0;
};

}  // namespace mv
