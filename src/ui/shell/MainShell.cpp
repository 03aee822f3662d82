// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/MainShell.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>

#include "core/shell/ConfigFile.h"
#include "core/shell/Guard.h"
#include "ui/assist/AboutBox.h"
#include "ui/assist/HelpMenu.h"
#include "ui/assist/WelcomeScreen.h"
#include "ui/assist/WindowTips.h"
#include "ui/editors/Editors.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/Pictures.h"
#include "ui/forms/SettingsBinding.h"
#include "ui/removal/RemovalCommands.h"
#include "ui/results/GridBody.h"
#include "ui/results/ResultsGrid.h"
#include "ui/results/ResultsView.h"
#include "ui/scan/DriveSelection.h"
#include "ui/scan/ScanRun.h"
#include "ui/shell/RunOnStartupBox.h"
#include "ui/shell/Shutdown.h"
#include "ui/shell/Startup.h"
#include "ui/shell/TabEvents.h"

namespace mv {

namespace {

int shiftState(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

}  // namespace

MainShell::MainShell(MainWindow& form, QObject* parent)
    : QObject(parent),
      form_(form),
      settingsBinding_(std::make_unique<SettingsBinding>(form, settings_)),
      logView_(form, log_),
      resultsView_(std::make_unique<ResultsView>(form)),
      scanRun_(std::make_unique<ScanRun>(form, settings_, results(), log_)),
      removal_(attachRemoval(form, results(), log_, settings_, removalHooks())),
      welcome_(std::make_unique<WelcomeScreen>(&form, settings_)),
      tips_(attachMainWindowTips(form, resultsView_->grid())) {
    // The start-up scan runs once the event loop runs, so that closing the
    // window during it ends the program.
    connect(this, &MainShell::startupScanRequested, scanRun_.get(), &ScanRun::RunNowScan,
            Qt::QueuedConnection);
    attachScanToGrid();
    // After a removal the keyboard goes on in the grid, on the row that now
    // stands where the first removed one stood.
    connect(removal_, &RemovalCommands::runEnded, this,
            [this](int firstRow) { resultsView_->grid().body()->focusRow(firstRow); });
    attachMenus();
    attachTabControl();
    attachRunOnStartupBox(*form_.setup, settings_);
    attachHelpMenu(form_);
    connect(form_.welcomeScreenAction, &QAction::triggered, welcome_.get(),
            &WelcomeScreen::showFromMenu);
    connect(form_.aboutAction, &QAction::triggered, this, [this] { showAboutBox(&form_); });
    attachEditors(form_, settings_);
    connect(this, &MainShell::logTabKeyDown, &logView_, &LogView::ShowLog);
    form_.installEventFilter(this);
}

MainShell::~MainShell() = default;

Results& MainShell::results() {
    return resultsView_->results();
}

RemovalHooks MainShell::removalHooks() {
    // A removal lowers the scan's listed count and allocated total; the total
    // size found stays.
    RemovalHooks hooks;
    hooks.dropListedFile = [this] {
        --scanRun_->totals().FilesFound;
        return Status{};
    };
    hooks.dropListedAllocated = [this](qint64 bytes) {
        scanRun_->totals().TotalAllocated -= bytes;
        return Status{};
    };
    hooks.reconcileSummary = [this] { scanRun_->reconcileSummary(); };
    hooks.formResize = [this] { resultsView_->layout().arrange(); };
    hooks.resizeCells = [this] {
        for (int column = 1; column <= 7; ++column)
            resultsView_->grid().resizeLabels(column);
    };
    return hooks;
}

void MainShell::attachScanToGrid() {
    ResultsView& view = *resultsView_;
    connect(scanRun_.get(), &ScanRun::resultsShownRequested, &view,
            [&view] { view.layout().showResults(); });
    // The rows found so far show while the scan runs; the column boxes that a
    // scan without rows hid show them again.
    connect(scanRun_.get(), &ScanRun::rowsFoundShown, &view, [&view] {
        view.grid().LayOutAllRows();
        view.grid().setColumnBoxesVisible(true);
    });
    // The Edit menu itself, not only its title, follows the rows: a disabled
    // menu would be highlighted by Alt+E or a click but not open.
    connect(scanRun_.get(), &ScanRun::scanFinished, &view, [&view](bool hasRows, bool) {
        view.grid().LayOutAllRows();
        view.grid().setColumnBoxesVisible(hasRows);
        view.layout().setEditMenuEnabled(hasRows);
        view.grid().ResizeScrollBars();
    });
}

void MainShell::attachMenus() {
    connect(form_.saveAction, &QAction::triggered, this, [this] { saveSettings(settings_); });
    connect(form_.exitAction, &QAction::triggered, &form_, &QWidget::close);

    // The option marks toggle themselves; each toggle is a change of a setting.
    for (QAction* mark : {form_.buttonTipsAction, form_.fileRestrictionsAction,
                          form_.displayStatusAction, form_.optimizeAction})
        connect(mark, &QAction::triggered, this,
                [this] { settings_.flags().SettingsChanged = true; });
    connect(form_.trashWarningAction, &QAction::triggered, this, [this](bool checked) {
        settings_.setTrashMessage(checked ? 0 : 1);
        settings_.flags().SettingsChanged = true;
    });
}

void MainShell::attachTabControl() {
    connect(form_.tabs, &QTabWidget::currentChanged, this,
            [this](int tab) { tabClicked(form_, resultsView_->layout(), tab); });
    form_.tabs->tabBar()->installEventFilter(this);
    connect(form_.helpKey, &QAction::triggered, this, [this] { showHelpForTab(form_); });
    MainScreenTab& main = *form_.mainScreen;
    // The release may reach the pressed image that replaced the normal one.
    for (PictureBox* picture : main.stopPictures) {
        connect(picture, &PictureBox::mouseDown, this, [&main] { stopPressed(main); });
        connect(picture, &PictureBox::mouseUp, this,
                [this, &main] { stopReleased(main, scanRun_->session()); });
    }
}

void MainShell::loadWindow(const QStringList& arguments) {
    Guard guard(QStringLiteral("Form1_Load"));
    guard.step([&] { form_.setWindowTitle(QStringLiteral("Morvantis Ver 2.5")); });
    guard.step([&] { removal_->CheckRecycleBinSupport(); });
    // The welcome window is up while the rest loads.
    guard.step([&] {
        welcome_->show();
        QCoreApplication::processEvents();
    });
    guard.step([&] { resultsView_->grid().SetUpButtonBar(); });
    guard.step([&] { resultsView_->grid().SetUpBoxes(); });
    guard.step([&] { SetUpTab1(form_, settings_.flags()); });
    guard.step([&] { settingsBinding_->bindDriveBoxes(); });
    guard.step([&] { SetUpScreen(form_); });
    guard.step([&] { log_.LoadLog(); });
    guard.step([&] { scanRun_->startUpAgeFilter(); });
    guard.step([&] { resultsView_->layout().HideResults(); });
    guard.step([&] { GetDataBase(settings_); });
    guard.step([&] { welcome_->setHideBox(settings_.values().WelcomeScreen); });
    guard.step([&] { FindExpressScanDirs(form_, scanRun_->expressScanDirs()); });
    guard.step([&] { settings_.tickSystemVolumeWhenNew(); });
    guard.step([&] { form_.show(); });
    guard.step([&] {
        if (settings_.values().WelcomeScreen)
            welcome_->unload();
        else
            welcome_->show();
    });
    guard.step([&] { scanRun_->syncAgeFilter(); });
    // The reactions that ran while loading marked the settings changed.
    settings_.flags().SettingsChanged = false;
    if (isRunNowCommand(arguments))
        guard.step([&] { emit startupScanRequested(); });
}

void MainShell::unloadWindow() {
    Guard guard(QStringLiteral("Form_Unload"));
    // A scan still running ends here, its lines logged, without its notice.
    guard.step([&] { scanRun_->session().endForClosing(); });
    // So does a removal: the file in hand is waited for a moment only.
    guard.step([&] { removal_->endForClosing(); });
    // After the closing question: a declined save has reloaded the stored
    // settings, so the entry follows the stored state of the box.
    guard.step([&] { applyRunOnStartup(settings_); });
    // The list showing the error log leaves the log file as it is.
    if (!logView_.errorLogShown())
        guard.step([&] { log_.SaveLog(); });
    emit programEnded();
}

void MainShell::activateFromSecondStart() {
    // A removal takes no clicks or keys while it runs: the second start is
    // answered once it has ended.
    if (removal_->running()) {
        if (!activationPending_) {
            activationPending_ = true;
            connect(
                removal_, &RemovalCommands::runEnded, this,
                [this] {
                    activationPending_ = false;
                    activateFromSecondStart();
                },
                Qt::SingleShotConnection);
        }
        return;
    }
    if (form_.isMinimized())
        form_.showNormal();
    form_.raise();
    form_.activateWindow();
    // Alt+R opens the Run menu, unless a scan hides it.
    QAction* run = form_.runMenu->menuAction();
    if (form_.isVisible() && run->isVisible() && run->isEnabled())
        form_.menuBar()->setActiveAction(run);
}

bool MainShell::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_ && event->type() == QEvent::Close) {
        if (!QueryUnload(settings_)) {
            event->ignore();
            return true;
        }
        unloadWindow();
        return false;
    }
    if (watched == form_.tabs->tabBar()) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (form_.tabs->currentIndex() == MainWindow::Log)
                guarded(QStringLiteral("SSTab1_KeyDown"),
                        [&] { emit logTabKeyDown(key->key(), shiftState(key->modifiers())); });
            if (key->key() == Qt::Key_Escape)
                escapePressed(*form_.mainScreen, scanRun_->session());
        } else if (event->type() == QEvent::FocusOut) {
            tabsLostFocus(form_);
        }
    }
    return false;
}

}  // namespace mv
