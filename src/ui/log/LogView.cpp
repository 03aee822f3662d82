#include "ui/log/LogView.h"

#include <QAction>
#include <QEvent>
#include <QListWidget>
#include <QTabWidget>

#include "ui/forms/MainWindow.h"
#include "ui/forms/LogTab.h"
#include "core/log/ActivityLog.h"
#include "core/shell/Guard.h"

namespace mv {

namespace {

constexpr int ShiftBit = 1;
constexpr int CtrlBit = 2;

}  // namespace

LogView::LogView(Form1& form, ActivityLog& log, QObject* parent)
    : QObject(parent), form_(form), log_(log) {
    QListWidget* list = form.log->List1;
    // New entries reach the list whichever log it shows.
    connect(&log, &ActivityLog::lineAdded, list, [this, list](const QString& line) {
        list->addItem(line);
        scrollToEnd();
    });
    connect(&log, &ActivityLog::oldestDropped, list, [list](int count) {
        for (int i = 0; i < count && list->count() > 0; ++i)
            delete list->takeItem(0);
    });
    connect(&log, &ActivityLog::reloaded, this, [this] { refill(); });
    connect(form.mnuFileClearLog, &QAction::triggered, this, [this] { mnuFileClearLog_Click(); });
    connect(form.mnuPrintLog, &QAction::triggered, this, [this] { mnuPrintlog_Click(); });
    list->installEventFilter(this);
    refill();
}

void LogView::scrollToEnd() {
    QListWidget* list = form_.log->List1;
    // Scrolling lays out every line of the list: a hidden list (the Log tab not
    // in front, as during a scan) scrolls once, when it shows.
    if (list->isVisible())
        list->scrollToBottom();
    else
        scrollWhenShown_ = true;
}

bool LogView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched == form_.log->List1 && scrollWhenShown_) {
        scrollWhenShown_ = false;
        form_.log->List1->scrollToBottom();
    }
    return QObject::eventFilter(watched, event);
}

void LogView::refill() {
    QListWidget* list = form_.log->List1;
    list->clear();
    list->addItems(log_.lines());
    scrollToEnd();
}

void LogView::ShowLog(int /*key*/, int shiftState) {
    Guard guard(QStringLiteral("ShowLog"));
    if ((shiftState & (ShiftBit | CtrlBit)) != (ShiftBit | CtrlBit))
        return;
    QListWidget* list = form_.log->List1;
    if (errorLogShown_) {
        list->clear();
        log_.LoadLog();
        errorLogShown_ = false;
        form_.SSTab1->setTabText(Form1::Log, QStringLiteral("Log"));
        return;
    }
    list->clear();
    const Result<QStringList> errors = ActivityLog::errorLogLines();
    if (guard.check(errors))
        list->addItems(errors.value());
    errorLogShown_ = true;
    form_.SSTab1->setTabText(Form1::Log, QStringLiteral("Help Log"));
    if (list->count() > 0)
        list->scrollToBottom();
}

void LogView::mnuFileClearLog_Click() {
    log_.clearLog();
}

void LogView::mnuPrintlog_Click() {
    log_.exportForPrinting(!errorLogShown_);
}

}  // namespace mv
