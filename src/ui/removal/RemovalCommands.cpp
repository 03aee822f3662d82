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

#include "ui/forms/MainWindow.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/Twips.h"
#include "core/platform/Platform.h"
#include "ui/removal/RecycleBinWarning.h"
#include "core/results/Results.h"
#include "core/shell/Guard.h"

namespace mv {

namespace {
constexpr qint64 ProgressInterval = 200;  // ms
}  // namespace

RemovalCommands::RemovalCommands(Form1& form, Results& results, ActivityLog& log,
                                 ProcessSettings& process, SettingsFlags& flags, RemovalHooks hooks)
    : QObject(&form),
      form_(form),
      results_(results),
      log_(log),
      process_(process),
      flags_(flags),
      hooks_(std::move(hooks)) {
    MainScreenTab& main = *form.mainScreen;
    connect(main.Delete, &QPushButton::clicked, this, [this] { Delete_Click(); });
    connect(main.RecycleBin, &QPushButton::clicked, this, [this] { RecycleBin_Click(); });
    // The menu items bring the Main Screen tab to the front first.
    connect(form.mnuEditDelete, &QAction::triggered, this, [this] {
        form_.SSTab1->setCurrentIndex(Form1::MainScreen);
        Delete_Click();
    });
    connect(form.mnuEditRecycle, &QAction::triggered, this, [this] {
        form_.SSTab1->setCurrentIndex(Form1::MainScreen);
        RecycleBin_Click();
    });
}

void RemovalCommands::runWithBusyPointer(RemovalKind kind) {
    results_.selection().setSelectAllCaption(Selection::kSelectAllCaption);
    form_.setCursor(Qt::WaitCursor);
    const QString status = form_.Label7->text();
    const auto restore = qScopeGuard([this, status] {
        form_.Label7->setText(status);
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
        form_.Label7->setText(progressText(kind, done, total));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    TableRemovalTarget target(results_, hooks);
    runRemoval(kind, target, log_);
    // Lets the grid repaint; clicks wait until the run has finished here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (hooks_.resizeCells)
        hooks_.resizeCells();
}

void RemovalCommands::Delete_Click() {
    Guard guard(QStringLiteral("Delete_Click"));
    guard.step([&] { runWithBusyPointer(RemovalKind::Delete); });
}

void RemovalCommands::RecycleBin_Click() {
    Guard guard(QStringLiteral("RecycleBin_Click"));
    if (RecycleBinWarning(&form_, form_.mnuOptionsRecycleBinWarning, process_, flags_) ==
        WarningAnswer::Cancel)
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
    twips::move(main.Delete, twips::left(main.RecycleBin), twips::top(main.Delete));
    main.RecycleBin->hide();
    form_.mnuEditRecycle->setVisible(false);
    // A finished scan shows the result buttons again: keep this one hidden.
    hiddenButton_ = main.RecycleBin;
    main.RecycleBin->installEventFilter(this);
}

bool RemovalCommands::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShowToParent && watched == hiddenButton_)
        static_cast<QWidget*>(watched)->hide();
    return false;
}

RemovalCommands* attachRemoval(Form1& form, Results& results, ActivityLog& log,
                               ProcessSettings& process, SettingsFlags& flags, RemovalHooks hooks) {
    return new RemovalCommands(form, results, log, process, flags, std::move(hooks));
}

}  // namespace mv
