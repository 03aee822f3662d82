// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

#include "core/log/ActivityLog.h"
#include "core/removal/TableRemovalTarget.h"
#include "core/results/Results.h"
#include "core/shell/SettingsModel.h"
#include "ui/log/LogView.h"

namespace mv {

class ButtonTips;
class MainWindow;
class SettingsBinding;
class RemovalCommands;
class ScanRun;
class ResultsView;
class WelcomeScreen;

// The life of the main window: start-up, the closing question and the end of
// the program, saving from the menu, the tab control's rules and keys, F1, the
// stop button, and a later start's request to come to the front. It attaches
// these handlers to the window's controls when constructed.
class MainShell : public QObject {
    Q_OBJECT
  public:
    explicit MainShell(MainWindow& form, QObject* parent = nullptr);
    ~MainShell() override;

    MainWindow& form() { return form_; }
    SettingsModel& settings() { return settings_; }
    ResultsView& resultsView() { return *resultsView_; }
    ActivityLog& activityLog() { return log_; }
    Results& results();
    ScanRun& scanRun() { return *scanRun_; }
    LogView& logView() { return logView_; }
    RemovalCommands& removal() { return *removal_; }
    WelcomeScreen& welcome() { return *welcome_; }
    ButtonTips& buttonTips() { return *tips_; }

    // The start-up sequence; arguments: the command line after the program name.
    void loadWindow(const QStringList& arguments);
    // The last steps once the window closes; then programEnded.
    void unloadWindow();
    // A later start asked for this instance: it comes to the front and opens
    // its Run menu, as Alt+R would; during a removal, once it has ended.
    void activateFromSecondStart();

  signals:
    // Start-up was asked for its scan ("/RunNow"); the scan run answers it.
    void startupScanRequested();
    // A key went down on the tab control while the Log tab is in front, with
    // the shift state (bit 0 Shift, bit 1 Ctrl, bit 2 Alt).
    void logTabKeyDown(int key, int shiftState);
    // The main window has closed and the program should end.
    void programEnded();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void attachMenus();
    void attachTabControl();
    void attachScanToGrid();
    RemovalHooks removalHooks();

    MainWindow& form_;
    SettingsModel settings_;
    std::unique_ptr<SettingsBinding> settingsBinding_;
    ActivityLog log_;
    LogView logView_;
    std::unique_ptr<ResultsView> resultsView_;
    std::unique_ptr<ScanRun> scanRun_;
    RemovalCommands* removal_;
    // A second start arrived during a removal; it is answered after it.
    bool activationPending_ = false;
    std::unique_ptr<WelcomeScreen> welcome_;
    ButtonTips* tips_;
};

}  // namespace mv
