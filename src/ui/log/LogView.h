// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

namespace mv {

class ActivityLog;
class MainWindow;

// The Log tab: its list mirrors the activity log, Ctrl+Shift on the tab switches
// it to the error log and back, and File > "&Clear Log" and "Export Log for
// &Printing" act on the log.
class LogView : public QObject {
    Q_OBJECT
  public:
    LogView(MainWindow& form, ActivityLog& log, QObject* parent = nullptr);

    // A key went down on the tab control while the Log tab is in front; shift
    // state: bit 0 Shift, bit 1 Ctrl.
    void ShowLog(int key, int shiftState);
    // True while the list shows the error log: the log file is then not
    // rewritten from the list.
    bool errorLogShown() const { return errorLogShown_; }

    void clearLog();
    void exportForPrinting();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void refill();
    void scrollToEnd();

    MainWindow& form_;
    ActivityLog& log_;
    bool errorLogShown_ = false;
    bool scrollWhenShown_ = false;
};

}  // namespace mv
