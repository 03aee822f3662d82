// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/log/LogView.h"

#include <QAction>
#include <QEvent>
#include <QListWidget>
#include <QTabWidget>

#include "core/log/ActivityLog.h"
#include "core/shell/Guard.h"
#include "ui/forms/LogTab.h"
#include "ui/forms/MainWindow.h"

namespace mv {

namespace {

// Keeps one list widget in step with the activity log and lets the same list show the error log
// instead. Log signals append, drop or reload lines, while ShowLog() switches the contents and
// records the choice in errorLogShown_, which also decides how an export is made. Scrolling is put
// off while the list is hidden: scrollToEnd() leaves a flag that the event filter uses up at the
// next show event.
constexpr int ShiftBit = 1;
constexpr int CtrlBit = 2;

}  // namespace

LogView::LogView(MainWindow& form, ActivityLog& log, QObject* parent)
    : QObject(parent), form_(form), log_(log) {
    QListWidget* list = form.log->logList;
    // New entries reach the list whichever log it shows.
    connect(&log, &ActivityLog::lineAdded, list, [this, list](const QString& line) {
        list->addItem(line);
        scrollToEnd();
    });
    connect(&log, &ActivityLog::oldestDropped, list, [list](int count) {
        // takeItem() hands the item over to the caller, so it is deleted here. The loop also ends
        // when the list holds fewer than count items.
        for (int i = 0; i < count && list->count() > 0; ++i)
            delete list->takeItem(0);
    });
    connect(&log, &ActivityLog::reloaded, this, [this] { refill(); });
    connect(form.clearLogAction, &QAction::triggered, this, [this] { clearLog(); });
    connect(form.exportLogAction, &QAction::triggered, this, [this] { exportForPrinting(); });
    // Without this filter the scroll put off by scrollToEnd() would never be made up.
    list->installEventFilter(this);
    refill();
}

void LogView::scrollToEnd() {
    QListWidget* list = form_.log->logList;
    // Scrolling lays out every line of the list: a hidden list (the Log tab not
    // in front, as during a scan) scrolls once, when it shows.
    if (list->isVisible())
        list->scrollToBottom();
    else
        scrollWhenShown_ = true;
}

bool LogView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched == form_.log->logList && scrollWhenShown_) {
        scrollWhenShown_ = false;
        form_.log->logList->scrollToBottom();
    }
    return QObject::eventFilter(watched, event);
}

void LogView::refill() {
    QListWidget* list = form_.log->logList;
    list->clear();
    list->addItems(log_.lines());
    scrollToEnd();
}

void LogView::ShowLog(int /*key*/, int shiftState) {
    Guard guard(QStringLiteral("ShowLog"));
    // Both bits must be set: 3 passes, as does 7 with a further bit, but 1 or 2 alone does not.
    if ((shiftState & (ShiftBit | CtrlBit)) != (ShiftBit | CtrlBit))
        return;
    QListWidget* list = form_.log->logList;
    if (errorLogShown_) {
        list->clear();
        log_.LoadLog();
        // Cleared only after the load, so errorLogShown() still answers true while LoadLog() runs.
        errorLogShown_ = false;
        form_.tabs->setTabText(MainWindow::Log, QStringLiteral("Log"));
        return;
    }
    list->clear();
    const Result<QStringList> errors = ActivityLog::errorLogLines();
    if (guard.check(errors))
        list->addItems(errors.value());
    // Set even when reading failed, so the next Ctrl+Shift leads back to the activity log.
    errorLogShown_ = true;
    form_.tabs->setTabText(MainWindow::Log, QStringLiteral("Help Log"));
    if (list->count() > 0)
        list->scrollToBottom();
}

void LogView::clearLog() {
    log_.clearLog();
}

void LogView::exportForPrinting() {
    log_.exportForPrinting(!errorLogShown_);
}

}  // namespace mv
