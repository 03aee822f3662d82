// SPDX-License-Identifier: GPL-3.0-or-later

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

#include "core/log/ActivityLog.h"
#include "core/platform/MessageService.h"
#include "core/results/Results.h"
#include "core/scan/FileRecord.h"
#include "core/scan/ScanPreparation.h"
#include "core/scan/ScanTexts.h"
#include "core/scan/UnprotectedWarning.h"
#include "core/shell/Guard.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/PatternsTab.h"
#include "ui/forms/Pictures.h"
#include "ui/forms/SetupTab.h"
#include "ui/forms/Twips.h"
#include "ui/scan/AgeFilterBinding.h"
#include "ui/scan/DriveSelection.h"

namespace mv {

namespace {

// How often the status line, the count and the grid follow a running scan.
constexpr std::chrono::milliseconds ProgressInterval{40};
// How long the status line keeps naming a volume that does not answer before
// the directories walked take it over again.
constexpr std::chrono::milliseconds SilentVolumeShown{4000};

QString labelText(QString caption) {
    return caption.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

void showMenus(MainWindow& form, bool shown) {
    for (QMenu* menu : {form.fileMenu, form.editMenu, form.optionsMenu, form.runMenu})
        menu->menuAction()->setVisible(shown);
}

}  // namespace

ScanRun::ScanRun(MainWindow& form, SettingsModel& settings, Results& results, ActivityLog& log,
                 QObject* parent)
    : QObject(parent),
      form_(form),
      settings_(settings),
      results_(results),
      log_(log),
      age_(settings),
      session_(results, log),
      statusPending_(new QTimer(this)) {
    binding_ = std::make_unique<AgeFilterBinding>(
        age_, *form_.setup, settings, [this] { return settings_.values().FileRestrictions; }, this);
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
        connect(main.scanButtons[kind], &QPushButton::clicked, this,
                [this, kind] { startScan(kind); });
    connect(form_.completeScanAction, &QAction::triggered, this, [this] { startScan(0); });
    connect(form_.expressScanAction, &QAction::triggered, this, [this] { startScan(1); });

    // The item has toggled its mark, and with it the setting, already; the
    // click warns when the option is now off.
    connect(form_.fileRestrictionsAction, &QAction::triggered, this, [this](bool on) {
        if (!on)
            WarnUnprotected(true, settings_.values().OlderThanTwo == false);
        settings_.flags().SettingsChanged = true;
    });
    connect(form_.optimizeAction, &QAction::triggered, this, [](bool on) {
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
        if (!quietScan() && !shownDir_.isNull() && statusHeld_.hasExpired())
            form_.statusLine->setText(std::exchange(shownDir_, QString()));
        if (std::exchange(countChanged_, false)) {
            main.scanSummary->setText(QStringLiteral("Total Files ") +
                                      QString::number(session_.totals().FilesFound) +
                                      QLatin1Char('\n'));
            if (!quietScan())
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
    // Named once, whatever the Display Status option: the scan goes on
    // without that volume, and the log counts its directories as skipped.
    connect(&session_, &ScanSession::volumeNotAnswering, this, [this](const QString& volume) {
        silentVolumeNote_ = notAnsweringText(volume);
        form_.statusLine->setText(silentVolumeNote_);
        statusHeld_.setRemainingTime(SilentVolumeShown);
    });
    connect(&session_, &ScanSession::walkEnded, this, [this](bool interrupted) {
        statusPending_->stop();
        shownDir_.clear();
        countChanged_ = false;
        Guard guard(QStringLiteral("ScanButton_Click"));
        guard.step([&] { reconcileSummary(); });
        // A volume that did not answer stays named after the closing text.
        guard.step([&] {
            QString text = statusDoneText(session_.kind(), interrupted);
            if (!silentVolumeNote_.isEmpty())
                text += QStringLiteral(" - ") + std::exchange(silentVolumeNote_, QString());
            form_.statusLine->setText(text);
        });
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
            0, this, [this] { startScan(form_.setup->startupScanKind[0]->isChecked() ? 0 : 1); });
    });
}

void ScanRun::startScan(int kindIndex) {
    ScanRequest request;
    request.kind = kindIndex == 0 ? ScanKind::Complete : ScanKind::Express;
    request.expressDirs = expressDirs_;
    const std::optional<ScanPlan> plan =
        prepareScan(settings_, age_, request, [this] { return session_.running(); });
    if (!plan)
        return;
    guarded(QStringLiteral("ScanButton_Click"), [&] {
        form_.tabs->setCurrentIndex(MainWindow::MainScreen);
        form_.tabs->setFocus();
        form_.statusStrip->show();
        emit resultsShownRequested();
    });
    session_.start(*plan);
}

void ScanRun::SetUpForScan(ScanKind kind) {
    Guard guard(QStringLiteral("SetUpForScan"));
    MainScreenTab& main = *form_.mainScreen;
    main.scanSummary->setText(QStringLiteral("Total Files 0"));
    main.scanSummary->repaint();
    form_.statusLine->setText(QStringLiteral("Scanning Disk Now"));
    form_.setCursor(Qt::BusyCursor);
    form_.tabs->setCursor(Qt::BusyCursor);

    // The stop button takes the place of the clicked scan button.
    const int left = kind == ScanKind::Complete ? 570 : 2010;
    twips::move(main.stopPictures[0], left, 430);
    twips::move(main.stopPictures[1], left - 20, 420);
    twips::move(main.stopFrame, left - 20, 420);

    for (QPushButton* button : {main.scanButtons[0], main.scanButtons[1], main.selectAllButton,
                                main.trashButton, main.deleteButton})
        button->hide();
    main.selectionSummary->clear();
    showMenus(form_, false);
    main.stopFrame->show();
    main.stopFrame->raise();
    main.stopPictures[0]->show();
    main.stopPictures[0]->raise();
    main.noFilesMessage->hide();
}

void ScanRun::reconcileSummary() {
    Guard guard(QStringLiteral("ReconcileSumery"));
    MainScreenTab& main = *form_.mainScreen;
    main.selectionSummary->clear();
    const ScanTotals& totals = session_.totals();
    main.scanSummary->setText(labelText(QStringLiteral("Total Files ") +
                                        QString::number(totals.FilesFound) +
                                        QStringLiteral("\rAllocated Space ") +
                                        KBText(totals.TotalAllocated) + QStringLiteral(" KB")));
    guard.step([&] { results_.selection().UpdateSelectionSummary(); });
}

void ScanRun::ScanFinished(bool interrupted) {
    Guard guard(QStringLiteral("ScanFinished"));
    MainScreenTab& main = *form_.mainScreen;
    main.stopFrame->hide();
    main.stopPictures[0]->hide();
    main.stopPictures[1]->hide();
    for (QPushButton* button : main.scanButtons) {
        button->setEnabled(true);
        button->show();
    }
    main.selectAllButton->setText(QStringLiteral("Select &All"));
    const bool hasRows = results_.table().rowCount() > 0;
    if (hasRows) {
        main.noFilesMessage->hide();
        for (QPushButton* button : {main.selectAllButton, main.trashButton, main.deleteButton})
            button->show();
        main.selectAllButton->setFocus();
    } else {
        main.noFilesMessage->setText(noFilesText(interrupted));
        main.noFilesMessage->show();
        for (QPushButton* button : {main.selectAllButton, main.trashButton, main.deleteButton})
            button->hide();
        main.scanButtons[0]->setFocus();
    }
    // The grid and the Edit menu follow the rows.
    emit scanFinished(hasRows, quietScan());
    showMenus(form_, true);
    form_.unsetCursor();
    form_.tabs->unsetCursor();
}

}  // namespace mv
