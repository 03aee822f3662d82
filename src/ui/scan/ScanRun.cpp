#include "ui/scan/ScanRun.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <utility>

#include "ui/forms/MainWindow.h"
#include "ui/forms/FormSettings.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/PatternsTab.h"
#include "ui/forms/Pictures.h"
#include "ui/forms/SetupTab.h"
#include "ui/forms/Twips.h"
#include "core/log/ActivityLog.h"
#include "core/platform/MessageService.h"
#include "core/results/Results.h"
#include "ui/scan/AgeFilterBinding.h"
#include "ui/scan/DriveSelection.h"
#include "core/scan/FileRecord.h"
#include "core/scan/ScanTexts.h"
#include "core/scan/UnprotectedWarning.h"
#include "core/shell/Guard.h"
#include "core/shell/ProcessSettings.h"

namespace mv {

namespace {

// How often the status line, the count and the grid follow a running scan.
constexpr std::chrono::milliseconds ProgressInterval{40};

QString labelText(QString caption) {
    return caption.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// The pattern text of the lister: every pattern preceded by ";".
QString JoinPatterns(const PatternsTab& tab) {
    QString text;
    for (int i = 0; i < tab.List2->count(); ++i)
        text += QLatin1Char(';') + tab.List2->item(i)->text();
    return text;
}

QStringList tickedDrives(const PatternsTab& tab) {
    QStringList roots;
    for (const QCheckBox* box : tab.Check1)
        if (box->isChecked())
            roots << PatternsTab::driveCaption(box);
    return roots;
}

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
      restriction_(settings.process().UserExtentions, settings.flags()),
      session_(age_, restriction_, results, log),
      statusPending_(new QTimer(this)) {
    binding_ = std::make_unique<AgeFilterBinding>(
        age_, *form_.setup, settings, [this] { return restriction_.fileRestrictions(); }, this);
    restriction_.setFileRestrictions(form_.mnuOptionsFileRestrictions->isChecked());
    quietScan_ = !form_.mnuRunTurbo->isChecked();
    results_.setScanRunning([this] { return session_.running(); });
    // A modal box or dialog holds the whole window, the scan included.
    session_.setPauseTest([] { return QApplication::activeModalWidget() != nullptr; });
    attachMenus();
    attachSession();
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
    connect(restrictions, &QAction::toggled, this,
            [this](bool on) { restriction_.setFileRestrictions(on); });
    connect(restrictions, &QAction::triggered, this, [this](bool on) {
        // The item has toggled its mark already; the click toggles the option
        // and warns when it is now off.
        restriction_.setFileRestrictions(!on);
        restriction_.mnuOptionsFileRestrictions_Click(form_.setup->Option2->isChecked());
    });
    connect(form_.mnuRunTurbo, &QAction::toggled, this, [this](bool on) { quietScan_ = !on; });
    connect(form_.mnuOptionsMaxNumFiles, &QAction::triggered, this, [](bool on) {
        if (!on)
            OptimizeOffNotice();
    });
}

void ScanRun::attachSession() {
    MainScreenTab& main = *form_.mainScreen;
    connect(&session_, &ScanSession::begun, this, &ScanRun::SetUpForScan);
    // The directory, the count and the rows found so far show at most every
    // ProgressInterval, each with its latest value: a person cannot follow
    // more, and setting the labels and repainting the grid for each of tens of
    // thousands of directories and files would cost more than the walk itself.
    statusPending_->setSingleShot(true);
    statusPending_->setInterval(ProgressInterval);
    connect(statusPending_, &QTimer::timeout, this, [this, &main] {
        if (!quietScan_ && !shownDir_.isNull())
            form_.Label7->setText(std::exchange(shownDir_, QString()));
        if (std::exchange(countChanged_, false)) {
            main.Summary->setText(QStringLiteral("Total Files ") +
                                  QString::number(session_.totals().FilesFound) +
                                  QLatin1Char('\n'));
            if (!quietScan_)
                emit rowsFoundShown();
        }
    });
    connect(&session_, &ScanSession::directoryEntered, this, [this](const QString& dir) {
        shownDir_ = dir;
        if (!statusPending_->isActive())
            statusPending_->start();
    });
    connect(&session_, &ScanSession::fileAccepted, this, [this] {
        countChanged_ = true;
        if (!statusPending_->isActive())
            statusPending_->start();
    });
    connect(&session_, &ScanSession::walkEnded, this, [this](bool interrupted) {
        statusPending_->stop();
        shownDir_.clear();
        countChanged_ = false;
        Guard guard(QStringLiteral("ScanButton_Click"));
        guard.step([&] { ReconcileSumery(); });
        guard.step([&] { form_.Label7->setText(statusDoneText(session_.kind(), interrupted)); });
        guard.step([&] { ScanFinished(interrupted); });
    });
}

void ScanRun::startUpAgeFilter() {
    age_.GetSessionStart();
    binding_->mirror();
}

void ScanRun::syncAgeFilter() {
    binding_->applyLoadedSettings();
}

void ScanRun::RunNowScan() {
    guarded(QStringLiteral("RunNowScan"), [&] {
        form_.showNormal();
        form_.activateWindow();
        // The scan starts once the window has taken what this asked of it.
        QTimer::singleShot(
            0, this, [this] { ScanButton_Click(form_.setup->Option8[0]->isChecked() ? 0 : 1); });
    });
}

void ScanRun::ScanButton_Click(int kindIndex) {
    if (ScanCriteriaMissing(*form_.patterns) || session_.running())
        return;
    const bool restrictionsOff = !form_.mnuOptionsFileRestrictions->isChecked();
    const bool dateCheckingOff = form_.setup->Option2->isChecked();
    if ((restrictionsOff || dateCheckingOff) &&
        ConfirmUnprotectedScan(restrictionsOff, dateCheckingOff) == Answer::Cancel)
        return;
    const ScanKind kind = kindIndex == 0 ? ScanKind::Complete : ScanKind::Express;
    guarded(QStringLiteral("ScanButton_Click"), [&] {
        form_.SSTab1->setCurrentIndex(Form1::MainScreen);
        form_.SSTab1->setFocus();
        form_.Picture5->show();
        emit resultsShownRequested();
    });
    session_.start(planFor(kind));
}

void ScanRun::SetUpForScan(ScanKind kind) {
    Guard guard(QStringLiteral("SetUpForScan"));
    MainScreenTab& main = *form_.mainScreen;
    main.Summary->setText(QStringLiteral("Total Files 0"));
    main.Summary->repaint();
    form_.Label7->setText(QStringLiteral("Scanning Disk Now"));
    form_.setCursor(Qt::BusyCursor);
    form_.SSTab1->setCursor(Qt::BusyCursor);

    // The stop button takes the place of the clicked scan button.
    const int left = kind == ScanKind::Complete ? 570 : 2010;
    twips::move(main.Picture13[0], left, 430);
    twips::move(main.Picture13[1], left - 20, 420);
    twips::move(main.Command4, left - 20, 420);

    for (QPushButton* button :
         {main.ScanButton[0], main.ScanButton[1], main.SelectAll, main.RecycleBin, main.Delete})
        button->hide();
    main.SelectionBox->clear();
    showMenus(form_, false);
    main.Command4->show();
    main.Command4->raise();
    main.Picture13[0]->show();
    main.Picture13[0]->raise();
    main.Label2->hide();
}

ScanPlan ScanRun::planFor(ScanKind kind) const {
    ScanPlan plan;
    plan.kind = kind;
    plan.patternText = JoinPatterns(*form_.patterns);
    plan.optimize = form_.mnuOptionsMaxNumFiles->isChecked();
    if (kind == ScanKind::Complete) {
        plan.roots = tickedDrives(*form_.patterns);
    } else {
        plan.rootsAreVolumes = false;
        for (const QString& dir : {expressDirs_.RootTempDir, expressDirs_.WindowsTempDir})
            if (!dir.isEmpty())
                plan.roots << dir;
    }
    return plan;
}

void ScanRun::ReconcileSumery() {
    Guard guard(QStringLiteral("ReconcileSumery"));
    MainScreenTab& main = *form_.mainScreen;
    main.SelectionBox->clear();
    const ScanTotals& totals = session_.totals();
    main.Summary->setText(labelText(QStringLiteral("Total Files ") +
                                    QString::number(totals.FilesFound) +
                                    QStringLiteral("\rAllocated Space ") +
                                    KBText(totals.TotalAllocated) + QStringLiteral(" KB")));
    guard.step([&] { results_.selection().UpdateSelectionSummary(); });
}

void ScanRun::ScanFinished(bool interrupted) {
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
        for (QPushButton* button : {main.SelectAll, main.RecycleBin, main.Delete})
            button->show();
        main.SelectAll->setFocus();
    } else {
        main.Label2->setText(noFilesText(interrupted));
        main.Label2->show();
        for (QPushButton* button : {main.SelectAll, main.RecycleBin, main.Delete})
            button->hide();
        main.ScanButton[0]->setFocus();
    }
    // The grid and the Edit menu follow the rows.
    emit scanFinished(hasRows, quietScan_);
    showMenus(form_, true);
    form_.unsetCursor();
    form_.SSTab1->unsetCursor();
}

}  // namespace mv
