// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/removal/RemovalCommands.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

#include "core/platform/Platform.h"
#include "core/results/FileViewer.h"
#include "core/results/Results.h"
#include "core/shell/Guard.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/Twips.h"
#include "ui/removal/RecycleBinWarning.h"

namespace mv {

namespace {
constexpr qint64 ProgressInterval = 200;  // ms
}  // namespace

RemovalCommands::RemovalCommands(MainWindow& form, Results& results, ActivityLog& log,
                                 SettingsModel& settings, RemovalHooks hooks)
    : QObject(&form),
      form_(form),
      results_(results),
      log_(log),
      settings_(settings),
      hooks_(std::move(hooks)) {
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
    const int firstRow = firstSelectedRow(results_.table());
    results_.selection().setSelectAllCaption(Selection::kSelectAllCaption);
    form_.setCursor(Qt::WaitCursor);
    const QString status = form_.statusLine->text();
    const auto restore = qScopeGuard([this, status] {
        form_.statusLine->setText(status);
        form_.unsetCursor();
    });
    // A long run shows how far it is and lets the window repaint a few times
    // a second; clicks wait until it has finished.
    RemovalHooks hooks = hooks_;
    QElapsedTimer shown;
    shown.start();
    hooks.progress = [&](int done, int total) {
        if (shown.elapsed() < ProgressInterval && done < total)
            return;
        shown.restart();
        form_.statusLine->setText(progressText(kind, done, total));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    TableRemovalTarget target(results_, hooks);
    runRemoval(kind, target, log_);
    // Lets the grid repaint; clicks wait until the run has finished here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (hooks_.resizeCells)
        hooks_.resizeCells();
    emit runEnded(firstRow);
}

void RemovalCommands::deleteSelection() {
    Guard guard(QStringLiteral("Delete_Click"));
    guard.step([&] { runWithBusyPointer(RemovalKind::Delete); });
}

void RemovalCommands::trashSelection() {
    Guard guard(QStringLiteral("RecycleBin_Click"));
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
    twips::move(main.deleteButton, twips::left(main.trashButton), twips::top(main.deleteButton));
    main.trashButton->hide();
    form_.trashAction->setVisible(false);
    // A finished scan shows the result buttons again: keep this one hidden.
    hiddenButton_ = main.trashButton;
    main.trashButton->installEventFilter(this);
}

bool RemovalCommands::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShowToParent && watched == hiddenButton_)
        static_cast<QWidget*>(watched)->hide();
    return false;
}

RemovalCommands* attachRemoval(MainWindow& form, Results& results, ActivityLog& log,
                               SettingsModel& settings, RemovalHooks hooks) {
    return new RemovalCommands(form, results, log, settings, std::move(hooks));
}

}  // namespace mv
