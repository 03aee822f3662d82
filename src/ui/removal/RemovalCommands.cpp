// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/removal/RemovalCommands.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "core/platform/Platform.h"
#include "core/results/FileViewer.h"
#include "core/results/Results.h"
#include "core/scan/ScanTexts.h"
#include "core/shell/Guard.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/Twips.h"
#include "ui/removal/RecycleBinWarning.h"

namespace mv {

namespace {
// Runs the removal of selected rows from the window's buttons and menu items, one run at a time. A
// command saves the window's state, wraps the result table in a target and starts the session,
// whose finished signal leads to runFinished() for the restoring. During the run an
// application-wide event filter holds back input to the main window, and progress goes to the
// status line at a limited rate. The same filter method also keeps an unsupported trash button
// hidden.
constexpr qint64 ProgressInterval = 200;  // ms
}  // namespace

RemovalCommands::RemovalCommands(MainWindow& form, Results& results, ActivityLog& log,
                                 SettingsModel& settings, RemovalHooks hooks)
    : QObject(&form),
      form_(form),
      results_(results),
      log_(log),
      settings_(settings),
      hooks_(std::move(hooks)),
      session_(new RemovalSession(log, this)) {
    connect(session_, &RemovalSession::finished, this, &RemovalCommands::runFinished);
    // The note is only stored here; showProgress() appends it the next time it writes the status
    // line.
    connect(session_, &RemovalSession::volumeNotAnswering, this,
            [this](const QString& volume) { silentVolumeNote_ = notAnsweringText(volume); });
    MainScreenTab& main = *form.mainScreen;
    connect(main.deleteButton, &QPushButton::clicked, this, [this] { deleteSelection(); });
    connect(main.trashButton, &QPushButton::clicked, this, [this] { trashSelection(); });
    // The menu items bring the Main Screen tab to the front first.
    connect(form.deleteAction, &QAction::triggered, this, [this] {
        form_.tabs->setCurrentIndex(MainWindow::MainScreen);
        deleteSelection();
    });
    connect(form.trashAction, &QAction::triggered, this, [this] {
        form_.tabs->setCurrentIndex(MainWindow::MainScreen);
        trashSelection();
    });
}

void RemovalCommands::runWithBusyPointer(RemovalKind kind) {
    // A second start would replace target_, the hooks and the saved status text while the running
    // session still needs them.
    if (session_->running())
        return;
    kind_ = kind;
    // Taken before the run, because removing rows changes the selection; runFinished() passes it
    // on with runEnded.
    firstRow_ = firstSelectedRow(results_.table());
    results_.selection().setSelectAllCaption(Selection::kSelectAllCaption);
    form_.setCursor(Qt::WaitCursor);
    statusBefore_ = form_.statusLine->text();
    silentVolumeNote_.clear();
    progressShown_.start();
    // The run gets its own copy of the hooks, so hooks_ keeps the caller's progress hook.
    runHooks_ = hooks_;
    runHooks_.progress = [this](int done, int total) { showProgress(done, total); };
    target_ = std::make_unique<TableRemovalTarget>(results_, runHooks_);
    // When start() returns false, the pointer and status line are restored right here and input is
    // never blocked.
    if (!session_->start(kind, *target_))
        runFinished();
    else
        qApp->installEventFilter(this);
}

void RemovalCommands::showProgress(int done, int total) {
    // A few times a second is enough for the eye.
    if (progressShown_.elapsed() < ProgressInterval && done < total)
        return;
    progressShown_.restart();
    QString text = progressText(kind_, done, total);
    if (!silentVolumeNote_.isEmpty())
        text += QStringLiteral("  -  ") + silentVolumeNote_;
    form_.statusLine->setText(text);
}

void RemovalCommands::runFinished() {
    // Also reached when the filter was not installed on the application; Qt ignores such a
    // removal.
    qApp->removeEventFilter(this);
    target_.reset();
    if (hooks_.resizeCells)
        hooks_.resizeCells();
    // Emitted before the status line is restored, so text that a directly connected slot writes
    // there is replaced by the saved one.
    emit runEnded(firstRow_);
    form_.statusLine->setText(statusBefore_);
    form_.unsetCursor();
}

void RemovalCommands::deleteSelection() {
    Guard guard(QStringLiteral("Delete_Click"));
    guard.step([&] { runWithBusyPointer(RemovalKind::Delete); });
}

void RemovalCommands::trashSelection() {
    Guard guard(QStringLiteral("RecycleBin_Click"));
    // Only Cancel stops the command; closing the warning by its frame counts as consent.
    if (RecycleBinWarning(&form_, form_.trashWarningAction, settings_) == WarningAnswer::Cancel)
        return;
    guard.step([&] { runWithBusyPointer(RemovalKind::Recycle); });
}

void RemovalCommands::CheckRecycleBinSupport() {
    Guard guard(QStringLiteral("CheckRecycleBinSupport"));
    // The user's own trash takes the files of the home volume; without it the
    // desktop has no trash to speak of.
    recycleBinSupported_ = platform().remover().canTrash(QDir::homePath());
    if (recycleBinSupported_)
        return;
    MainScreenTab& main = *form_.mainScreen;
    // Only the left edge is taken over; the button keeps its own top and size.
    twips::move(main.deleteButton, twips::left(main.trashButton), twips::top(main.deleteButton));
    main.trashButton->hide();
    form_.trashAction->setVisible(false);
    // A finished scan shows the result buttons again: keep this one hidden.
    hiddenButton_ = main.trashButton;
    main.trashButton->installEventFilter(this);
}

bool RemovalCommands::eventFilter(QObject* watched, QEvent* event) {
    // hiddenButton_ is only compared, never dereferenced, so a pointer to a button being destroyed
    // does no harm. The hiding works without a run too, through the filter on the button itself.
    if (event->type() == QEvent::ShowToParent && watched == hiddenButton_)
        static_cast<QWidget*>(watched)->hide();
    // Dialogs have a window() of their own and so keep their input during a run.
    if (!session_->running() || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != &form_)
        return false;
    switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                session_->requestStop();
            // Every key press is swallowed, Esc included, after it has asked the session to stop.
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return true;
        // Painting, timers and other events pass, which lets the window draw its progress.
        default:
            return false;
    }
}

RemovalCommands* attachRemoval(MainWindow& form, Results& results, ActivityLog& log,
                               SettingsModel& settings, RemovalHooks hooks) {
    // The form owns the result as its QObject parent, so the caller must not delete it.
    return new RemovalCommands(form, results, log, settings, std::move(hooks));
}

}  // namespace mv
