// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <memory>

#include "core/scan/AgeFilter.h"
#include "core/scan/ExpressScanDirs.h"
#include "core/scan/ScanEngine.h"
#include "core/scan/ScanSession.h"
#include "core/shell/SettingsModel.h"

class QTimer;

namespace mv {

class ActivityLog;
class AgeFilterBinding;
class MainWindow;
class Results;

// The scan run of the main window: the two scan buttons, the Run menu, the
// start-up scan and the Options that shape a scan. It prepares the scan from
// the settings (prepareScan: the criteria, the question when a protective
// filter is off, the plan and its rules), brings the results to the front and
// starts the scan session, which runs the scan in steps of the event loop (so
// the window never freezes and the stop button, Esc and closing get through).
// It follows the session with the window: it sets the window up when the scan
// has begun, shows the directory and the count while it runs, and writes the
// summary and restores the window when the walk has ended.
//
// It owns the age filter, bound to the Setup tab's Date/Time Checking controls,
// and the session, whose totals the removal runs decrease. A scan keeps the
// rules it started with: the settings changed while it runs (the Setup and
// File Patterns tabs stay usable) apply to the next scan.
//
// The results grid follows it through three signals: resultsShownRequested
// when a scan starts (the grid is shown and the window laid out, the first time
// only), rowsFoundShown a few times a second while accepted files come in (not
// with Display Status off), and scanFinished when the walk has ended (lay out
// the rows when quiet, show or hide the column boxes and the Edit menu, size
// the grid and its scroll bars).
class ScanRun : public QObject {
    Q_OBJECT
  public:
    ScanRun(MainWindow& form, SettingsModel& settings, Results& results, ActivityLog& log,
            QObject* parent = nullptr);
    ~ScanRun() override;

    AgeFilter& ageFilter() { return age_; }
    ScanSession& session() { return session_; }
    ExpressScanDirs& expressScanDirs() { return expressDirs_; }
    ScanTotals& totals() { return session_.totals(); }
    // Display Status off: the scan shows neither directories nor rows as it goes.
    bool quietScan() const { return !settings_.values().Turbo; }

    // kind: 0 Complete Scan, 1 Express Scan.
    void startScan(int kind);
    // The start-up scan ("/RunNow"): the kind chosen on the Setup tab.
    void RunNowScan();
    // The summary under the grid from the totals, and the selection summary.
    void reconcileSummary();

    // Start-up: the session start, and the age filter brought in line with
    // the loaded settings (the "Enabled" reaction and the count's change).
    void startUpAgeFilter();
    void syncAgeFilter();

  signals:
    void resultsShownRequested();
    // Rows were appended since the grid last showed them.
    void rowsFoundShown();
    void scanFinished(bool hasRows, bool quietScan);

  private:
    void SetUpForScan(ScanKind kind);
    void ScanFinished(bool interrupted);
    void attachMenus();
    void attachSession();

    MainWindow& form_;
    SettingsModel& settings_;
    Results& results_;
    ActivityLog& log_;
    AgeFilter age_;
    std::unique_ptr<AgeFilterBinding> binding_;
    ScanSession session_;
    ExpressScanDirs expressDirs_;
    // The progress timer, and what its next tick shows.
    QTimer* statusPending_;
    QString shownDir_;
    bool countChanged_ = false;
    // While it runs, the status line names a volume that does not answer.
    QDeadlineTimer statusHeld_{0};
    QString silentVolumeNote_;  // the latest such volume of this scan
};

}  // namespace mv
