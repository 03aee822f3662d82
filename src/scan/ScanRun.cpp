/*
 * Runs a scan from the main window. The scan buttons, the two Run menu items and RunNowScan() all
 * end in ScanButton_Click(), which stays on the stack for the whole scan: checks and confirmation,
 * window set-up, walk, summary, window restore, log and sort. PerformScan() turns the form's
 * choices into a plan and lets Qt handle events between engine steps, so clicks and key presses
 * arrive in the middle of the call. The flags in scanState() therefore keep a second scan out and
 * carry the stop request, while totals_ passes the counts from the engine to the summary, the log
 * and the closing notices.
 */
#include "scan/ScanRun.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "forms/Form1.h"
#include "forms/FormSettings.h"
#include "forms/MainScreenTab.h"
#include "forms/PatternsTab.h"
#include "forms/Pictures.h"
#include "forms/SetupTab.h"
#include "forms/Twips.h"
#include "log/ActivityLog.h"
#include "platform/MessageService.h"
#include "results/Results.h"
#include "scan/AgeFilterBinding.h"
#include "scan/DriveSelection.h"
#include "scan/ExpressScanDirs.h"
#include "scan/FileRecord.h"
#include "scan/ScanState.h"
#include "scan/ScanTexts.h"
#include "scan/UnprotectedWarning.h"
#include "shell/Guard.h"
#include "shell/ProcessSettings.h"

namespace mv {

namespace {

// How long the scan works before the window gets its events again.
constexpr std::chrono::milliseconds StepBudget{20};

// QLabel breaks plain text at "\n", so a caption written as "Total Files 3\rAllocated Space 8 KB"
// needs this to appear on two lines. The caption is taken by value because replace() changes it in
// place.
QString labelText(QString caption) {
    return caption.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// The pattern text of the lister: every pattern preceded by ";".
QString JoinPatterns(const PatternsTab& tab) {
    // The patterns "*.tmp" and "*.bak" give ";*.tmp;*.bak"; an empty list gives an empty text.
    QString text;
    for (int i = 0; i < tab.List2->count(); ++i)
        text += QLatin1Char(';') + tab.List2->item(i)->text();
    return text;
}

// The captions serve directly as the scan's root paths, in the order of the check boxes. With no
// box ticked the list is empty.
QStringList tickedDrives(const PatternsTab& tab) {
    QStringList roots;
    for (const QCheckBox* box : tab.Check1)
        if (box->isChecked())
            roots << PatternsTab::driveCaption(box);
    return roots;
}

// The entry in the menu bar belongs to the menu's action, so that is what gets hidden; hiding the
// QMenu itself would only close its popup.
void showMenus(Form1& form, bool shown) {
    for (QMenu* menu : {form.mnuFile, form.mnuEdit, form.mnuOptions, form.mnuRun})
        menu->menuAction()->setVisible(shown);
}

}  // namespace

ScanRun::ScanRun(Form1& form, FormSettings& settings, Results& results, ActivityLog& log,
                 QObject* parent)
    : QObject(parent),
      form_(form),
      results_(results),
      log_(log),
      age_(settings.flags()),
      restriction_(settings.process().UserExtentions, settings.flags()) {
    // The lambda asks restriction_ at the time of the call, so the binding sees later changes of
    // the menu item too.
    binding_ = std::make_unique<AgeFilterBinding>(
        age_, *form_.setup, settings, [this] { return restriction_.fileRestrictions(); }, this);
    // The toggled signals connected in attachMenus() report only later changes, so the present
    // marks of both menu items are copied here first.
    restriction_.setFileRestrictions(form_.mnuOptionsFileRestrictions->isChecked());
    quietScan_ = !form_.mnuRunTurbo->isChecked();
    results_.setScanRunning([] { return scanState().ScanRunning; });
    attachMenus();
}

ScanRun::~ScanRun() = default;

void ScanRun::attachMenus() {
    MainScreenTab& main = *form_.mainScreen;
    for (int kind : {0, 1})
        connect(main.ScanButton[kind], &QPushButton::clicked, this,
                [this, kind] { ScanButton_Click(kind); });
    connect(form_.mnuRunCompleteScan, &QAction::triggered, this, [this] { ScanButton_Click(0); });
    connect(form_.mnuRunExpressScan, &QAction::triggered, this, [this] { ScanButton_Click(1); });

    QAction* restrictions = form_.mnuOptionsFileRestrictions;
    // toggled also fires when code sets the mark, so the option follows the item without a click.
    connect(restrictions, &QAction::toggled, this,
            [this](bool on) { restriction_.setFileRestrictions(on); });
    // Qt emits toggled before triggered, so the handler above has already stored the new value.
    // When the user unticks the item, the option goes to false there, back to true here, and the
    // click routine then starts from the state before the click.
    connect(restrictions, &QAction::triggered, this, [this](bool on) {
        // The item has toggled its mark already; the click toggles the option
        // and warns when it is now off.
        restriction_.setFileRestrictions(!on);
        restriction_.mnuOptionsFileRestrictions_Click(form_.setup->Option2->isChecked());
    });
    connect(form_.mnuRunTurbo, &QAction::toggled, this, [this](bool on) { quietScan_ = !on; });
    // triggered limits the notice to a user's own click; a mark set by code stays silent.
    connect(form_.mnuOptionsMaxNumFiles, &QAction::triggered, this, [](bool on) {
        if (!on)
            OptimizeOffNotice();
    });
}

void ScanRun::startUpAgeFilter() {
    age_.GetSessionStart();
    binding_->mirror();
}

void ScanRun::syncAgeFilter() {
    binding_->applyLoadedSettings();
}

// Pending events are handled after the window is raised, so it can appear before a confirmation
// box or the scan starts. The scan then takes the same path as a click, with the same checks.
void ScanRun::RunNowScan() {
    guarded(QStringLiteral("RunNowScan"), [&] {
        form_.showNormal();
        form_.activateWindow();
        QApplication::processEvents();
        ScanButton_Click(form_.setup->Option8[0]->isChecked() ? 0 : 1);
    });
}

// Index 0 means a complete scan, any other value an express scan. The call returns without
// touching the previous results when criteria are missing, a scan is running or the user cancels.
void ScanRun::ScanButton_Click(int kindIndex) {
    ScanState& state = scanState();
    if (ScanCriteriaMissing(*form_.patterns) || state.ScanRunning)
        return;
    const bool restrictionsOff = !form_.mnuOptionsFileRestrictions->isChecked();
    const bool dateCheckingOff = form_.setup->Option2->isChecked();
    if ((restrictionsOff || dateCheckingOff) &&
        ConfirmUnprotectedScan(restrictionsOff, dateCheckingOff) == Answer::Cancel)
        return;
    // Set before the first step that handles events, since a click on a menu item or button during
    // the walk would otherwise start a second scan inside this one.
    state.ScanRunning = true;
    Guard guard(QStringLiteral("ScanButton_Click"));
    const ScanKind kind = kindIndex == 0 ? ScanKind::Complete : ScanKind::Express;

    guard.step([&] {
        form_.SSTab1->setCurrentIndex(Form1::MainScreen);
        form_.SSTab1->setFocus();
        form_.Picture5->show();
        emit resultsShownRequested();
    });
    guard.step([&] { logScanBegun(log_, kind); });
    guard.step([&] { SetUpForScan(kind); });
    guard.step([&] { results_.table().EmptyListBox(); });
    // The engine counts into totals_ by reference, so the previous scan's numbers have to go
    // before PerformScan().
    totals_ = {};
    guard.step([&] { PerformScan(kind); });
    guard.step([&] { ReconcileSumery(); });
    guard.step([&] { form_.Label7->setText(statusDoneText(kind, state.StopRequested)); });
    guard.step([&] { ScanFinished(); });
    guard.step([&] { logScanEnded(log_, state.StopRequested, totals_, skipped_, packageFiles_); });
    // The status text, the empty-list text in ScanFinished() and the closing log lines all read
    // StopRequested, so it is cleared only after them. ScanRunning goes before the sort, because
    // results_ can query it through the callback set in the constructor.
    state.StopRequested = false;
    state.ScanRunning = false;
    guard.step([&] { results_.sortAfterScanFinished(); });
    // At most one notice appears, and a full table takes precedence. A count equal to OptimizeCap
    // already brings the second notice; one file fewer brings none.
    if (tableFull_)
        TableFullNotice(totals_.FilesFound);
    else if (totals_.FilesFound >= OptimizeCap)
        ManyFilesNotice(totals_.FilesFound, form_.mnuOptionsMaxNumFiles->isChecked());
}

void ScanRun::SetUpForScan(ScanKind kind) {
    Guard guard(QStringLiteral("SetUpForScan"));
    MainScreenTab& main = *form_.mainScreen;
    main.Summary->setText(QStringLiteral("Total Files 0"));
    // repaint() draws at once instead of waiting for the event loop, so the old total does not
    // linger during the set-up.
    main.Summary->repaint();
    form_.Label7->setText(QStringLiteral("Scanning Disk Now"));
    // Has to come before the walk, which tests files against the extensions split here.
    guard.step([&] { restriction_.ParsUserArray(); });
    form_.setCursor(Qt::BusyCursor);
    form_.SSTab1->setCursor(Qt::BusyCursor);

    // The stop button takes the place of the clicked scan button.
    const int left = kind == ScanKind::Complete ? 570 : 2010;
    // Positions are in twips. A complete scan puts Picture13[0] at 570, 430 and the other two at
    // 550, 420; an express scan uses 2010 and 1990 across.
    twips::move(main.Picture13[0], left, 430);
    twips::move(main.Picture13[1], left - 20, 420);
    twips::move(main.Command4, left - 20, 420);

    for (QPushButton* button :
         {main.ScanButton[0], main.ScanButton[1], main.SelectAll, main.RecycleBin, main.Delete})
        button->hide();
    main.SelectionBox->clear();
    showMenus(form_, false);
    QApplication::processEvents();
    main.Command4->show();
    main.Command4->raise();
    QApplication::processEvents();
    main.Picture13[0]->show();
    // Raised after Command4, so the picture lies on top of the button.
    main.Picture13[0]->raise();
    main.Label2->hide();
}

void ScanRun::PerformScan(ScanKind kind) {
    ScanPlan plan;
    plan.kind = kind;
    plan.patternText = JoinPatterns(*form_.patterns);
    plan.optimize = form_.mnuOptionsMaxNumFiles->isChecked();
    if (kind == ScanKind::Complete) {
        plan.roots = tickedDrives(*form_.patterns);
    } else {
        // Express roots are directories inside a volume. With rootsAreVolumes set, ScanWalk takes
        // a root that differs from its volume's own path for a disk that is gone.
        plan.rootsAreVolumes = false;
        const ExpressScanDirs& dirs = expressScanDirs();
        for (const QString& dir : {dirs.RootTempDir, dirs.WindowsTempDir})
            if (!dir.isEmpty())
                plan.roots << dir;
    }

    MainScreenTab& main = *form_.mainScreen;
    ScanHooks hooks;
    // The flag is set by event handlers that run between two steps, so a stop request takes effect
    // when the engine next asks.
    hooks.stopRequested = [] { return scanState().StopRequested; };
    hooks.directoryEntered = [this](const QString& dir) {
        if (!quietScan_)
            form_.Label7->setText(dir);
    };
    hooks.fileAccepted = [this, &main](const FileEntry&) {
        main.Summary->setText(QStringLiteral("Total Files ") + QString::number(totals_.FilesFound) +
                              QLatin1Char('\n'));
    };
    ScanEngine engine(plan, age_, restriction_, results_.table(), totals_, hooks);
    // step() returns true once the walk is over. Until then each round works for about StepBudget
    // and then lets painting and input through.
    while (!engine.step(StepBudget))
        QApplication::processEvents();
    QApplication::processEvents();
    // The engine is local to this function, so what the log and the notices need later is copied
    // out here.
    tableFull_ = engine.tableFull();
    skipped_ = engine.skippedDirectories();
    packageFiles_ = engine.packageFiles();
}

void ScanRun::ReconcileSumery() {
    Guard guard(QStringLiteral("ReconcileSumery"));
    MainScreenTab& main = *form_.mainScreen;
    main.SelectionBox->clear();
    main.Summary->setText(labelText(QStringLiteral("Total Files ") +
                                    QString::number(totals_.FilesFound) +
                                    QStringLiteral("\rAllocated Space ") +
                                    KBText(totals_.TotalAllocated) + QStringLiteral(" KB")));
    guard.step([&] { results_.selection().UpdateSelectionSummary(); });
}

// Undoes SetUpForScan() and chooses the controls by the rows in the table, not by the count of
// files found.
void ScanRun::ScanFinished() {
    Guard guard(QStringLiteral("ScanFinished"));
    MainScreenTab& main = *form_.mainScreen;
    main.Command4->hide();
    main.Picture13[0]->hide();
    main.Picture13[1]->hide();
    for (QPushButton* button : main.ScanButton) {
        button->setEnabled(true);
        button->show();
    }
    main.SelectAll->setText(QStringLiteral("Select &All"));
    const bool hasRows = results_.table().rowCount() > 0;
    if (hasRows) {
        main.Label2->hide();
        form_.mnuEdit->menuAction()->setEnabled(true);
        for (QPushButton* button : {main.SelectAll, main.RecycleBin, main.Delete})
            button->show();
        // The scan buttons were hidden during the scan, so the focus is given to a visible
        // control: this one when there are rows, otherwise the first scan button.
        main.SelectAll->setFocus();
    } else {
        main.Label2->setText(noFilesText(scanState().StopRequested));
        main.Label2->show();
        form_.mnuEdit->menuAction()->setEnabled(false);
        for (QPushButton* button : {main.SelectAll, main.RecycleBin, main.Delete})
            button->hide();
        main.ScanButton[0]->setFocus();
    }
    // Directly connected slots run while the menus are still hidden and the busy cursor is still
    // on.
    emit scanFinished(hasRows, quietScan_);
    showMenus(form_, true);
    form_.unsetCursor();
    form_.SSTab1->unsetCursor();
}

}  // namespace mv
