// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "core/platform/Platform.h"
#include "core/scan/ScanSession.h"
#include "support/HeldLister.h"
#include "support/ResultsWindow.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/PatternsTab.h"
#include "ui/forms/SetupTab.h"
#include "ui/results/GridBody.h"
#include "ui/results/ResultsGrid.h"
#include "ui/scan/ScanRun.h"

using namespace mv;

namespace {

// count files f0000.tmp ... (or another extension), last written in 1990
// or, when recent, now (after the session start of the fake clock too).
void writeFiles(const QString& dir, int count, const QString& extension = QStringLiteral(".tmp"),
                bool recent = false) {
    QVERIFY(QDir().mkpath(dir));
    for (int i = 0; i < count; ++i) {
        QFile f(dir + QStringLiteral("/f%1").arg(i, 4, 10, QLatin1Char('0')) + extension);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        if (recent)
            continue;
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime(QDate(1990, 5, 6), QTime(7, 8, 9)),
                              QFileDevice::FileModificationTime));
    }
}

// The main window whose drive is a temporary tree (and otherVolume, when
// given), with the pattern *.tmp, both protective filters on and Display
// Status on.
struct TreeWindow {
    explicit TreeWindow(const QString& otherVolume = {}) : other(otherVolume) {
        w.form.patterns->itemList->clear();
        w.form.patterns->itemList->addItem(QStringLiteral("*.tmp"));
        for (QCheckBox* box : w.form.patterns->driveBoxes)
            box->setChecked(true);
        w.form.setup->dateCheckingEnabled->setChecked(true);
        w.form.displayStatusAction->setChecked(true);
    }
    QString root() const { return tree.path(); }
    ScanSession& session() { return w.shell.scanRun().session(); }
    // Runs a Complete Scan to its end.
    bool scan() {
        QSignalSpy finished(&session(), &ScanSession::finished);
        w.main().scanButtons[0]->click();
        return finished.wait(60000);
    }
    // Answers every message with `answer` (an Answer number) after a modal box
    // of its own has been up for 200 ms, noting the rows of the table when the
    // box came and just before it went: a scan that runs under a modal box
    // changes them.
    void answerAfterAModalBox(int answer, int& rowsAtBox, int& rowsBeforeAnswer) {
        w.platform.messages->answerer = [this, answer, &rowsAtBox,
                                         &rowsBeforeAnswer](const MessageRequest&) {
            ResultTable& table = w.table();
            rowsAtBox = table.rowCount();
            QDialog box(&w.form);
            box.setModal(true);
            QTimer::singleShot(200, &box, [&] {
                rowsBeforeAnswer = table.rowCount();
                box.accept();
            });
            box.exec();
            return answer;
        };
    }

    QTemporaryDir tree;
    QString other;
    test::ResultsWindow w{[this](test::FakePlatform& fake) {
        fake.volumes->list = {{tree.path(), DriveType::Fixed}};
        if (!other.isEmpty())
            fake.volumes->list.append({other, DriveType::Fixed});
    }};
};

}  // namespace

class TestWindowScan : public QObject {
    Q_OBJECT
  private slots:
    void closingDuringAScanEndsTheProgram();
    void aBoxShownDuringAStepHoldsTheScan();
    void editMenuAndPopUpOpenRightAfterAScan();
    void rowsFoundSoFarShowWhileTheScanRuns();
    void statusLineFollowsTheScanWithDisplayStatusOn_data();
    void statusLineFollowsTheScanWithDisplayStatusOn();
    void settingsChangedDuringAScanApplyToTheNext_data();
    void settingsChangedDuringAScanApplyToTheNext();
};

void TestWindowScan::closingDuringAScanEndsTheProgram() {
    TreeWindow t;
    for (const char* dir : {"a", "b", "c"})
        writeFiles(t.root() + QLatin1Char('/') + QLatin1String(dir), 1000);
    // All 3,000 would be listed, with a notice at the end.
    t.w.form.optimizeAction->setChecked(false);
    // A changed setting: closing asks first.
    t.w.form.buttonTipsAction->trigger();
    ResultTable& table = t.w.table();
    // The window is closed between two steps, once 100 files are listed.
    QObject::connect(&t.session(), &ScanSession::fileAccepted, &t.w.form, [&] {
        if (t.session().totals().FilesFound == 100)
            QTimer::singleShot(0, &t.w.form, &QWidget::close);
    });
    // The closing question is a modal box: the scan waits while it is up.
    int rowsAtQuestion = -1;
    int rowsAfterQuestion = -1;
    t.answerAfterAModalBox(Answer::No, rowsAtQuestion, rowsAfterQuestion);
    QSignalSpy ended(&t.w.shell, &MainShell::programEnded);
    t.w.main().scanButtons[0]->click();
    QVERIFY(ended.wait(60000));

    QCOMPARE(t.w.platform.messages->texts(), QStringList{"Do you want to Save changes?"});
    QCOMPARE(rowsAfterQuestion, rowsAtQuestion);
    QVERIFY(!t.session().running());
    const int rows = table.rowCount();
    QVERIFY2(rows >= 100 && rows < 3000, qPrintable(QString::number(rows)));
    QFile log(t.w.platform.pathInProgramDir(QStringLiteral("mrvntslg.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString logText = QString::fromUtf8(log.readAll());
    QVERIFY(logText.contains(QLatin1String("Complete Disk Scan begun.")));
    QVERIFY(logText.contains(QLatin1String("Scan interrupted by user.")));
    QVERIFY(logText.contains(QStringLiteral("Number of files found: %1\r\n").arg(rows)));

    // Nothing of the scan comes after the close.
    QTest::qWait(100);
    QCOMPARE(table.rowCount(), rows);
    QCOMPARE(t.w.platform.messages->shown.size(), 1);
}

void TestWindowScan::aBoxShownDuringAStepHoldsTheScan() {
    QTemporaryDir removable;
    TreeWindow t(removable.path());
    writeFiles(t.root() + QStringLiteral("/d"), 50);
    // The second drive is taken out after it was ticked: the scan's first
    // step tells so in a modal box, and no step runs inside it.
    t.w.platform.volumes->list.removeLast();
    ResultTable& table = t.w.table();
    int rowsAtBox = -1;
    int rowsBeforeAnswer = -1;
    t.answerAfterAModalBox(Answer::Ok, rowsAtBox, rowsBeforeAnswer);
    QVERIFY(t.scan());
    QCOMPARE(t.w.platform.messages->texts(),
             QStringList{"Drive " + removable.path() + " does not have a disk inserted."});
    QCOMPARE(rowsAtBox, 0);
    QCOMPARE(rowsBeforeAnswer, 0);
    QCOMPARE(table.rowCount(), 50);
    QCOMPARE(t.w.form.statusLine->text(), QStringLiteral("Complete Scan Done"));
}

void TestWindowScan::editMenuAndPopUpOpenRightAfterAScan() {
    TreeWindow t;
    writeFiles(t.root() + QStringLiteral("/d"), 3);
    QVERIFY(t.scan());
    QMenu* edit = t.w.form.editMenu;
    QVERIFY(edit->isEnabled());
    t.w.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t.w.form));

    QTest::keyClick(&t.w.form, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(edit->isVisible());
    QTest::keyClick(edit, Qt::Key_Escape);
    QTRY_VERIFY(!edit->isVisible());

    QMenuBar* bar = t.w.form.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(edit->menuAction()).center());
    QTRY_VERIFY(edit->isVisible());
    edit->close();
    QTRY_VERIFY(!edit->isVisible());

    t.w.clickRow(2, Qt::NoModifier, Qt::RightButton);
    QTRY_VERIFY(edit->isVisible());
    edit->close();
}

void TestWindowScan::rowsFoundSoFarShowWhileTheScanRuns() {
    TreeWindow t;
    // A scan that finds nothing hides the column boxes.
    QVERIFY(t.scan());
    QVERIFY(!t.w.grid().columnBoxesVisible());

    writeFiles(t.root(), 5);
    writeFiles(t.root() + QStringLiteral("/slow"), 1);
    auto* lister = new test::HeldLister(QStringLiteral("slow"));
    platform().setFiles(std::unique_ptr<FileLister>(lister));
    const auto release = qScopeGuard([lister] { lister->release(); });

    QSignalSpy finished(&t.session(), &ScanSession::finished);
    t.w.main().scanButtons[0]->click();
    // The walk waits for the slow directory; the five files before it show.
    QTRY_COMPARE(t.w.grid().body()->placedRows(), 5);
    QVERIFY(t.session().running());
    QVERIFY(t.w.grid().columnBoxesVisible());
    QVERIFY(t.w.grid().body()->isVisible());
    QCOMPARE(t.w.main().scanSummary->text(), QStringLiteral("Total Files 5\n"));

    lister->release();
    QTest::keyClick(t.w.form.tabs->tabBar(), Qt::Key_Escape);
    QVERIFY(finished.wait(60000));
    QCOMPARE(t.w.form.statusLine->text(), QStringLiteral("Complete Scan interrupted by user"));
    QCOMPARE(t.w.table().rowCount(), 5);
}

void TestWindowScan::statusLineFollowsTheScanWithDisplayStatusOn_data() {
    QTest::addColumn<bool>("displayStatus");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void TestWindowScan::statusLineFollowsTheScanWithDisplayStatusOn() {
    QFETCH(bool, displayStatus);
    TreeWindow t;
    t.w.form.displayStatusAction->setChecked(displayStatus);
    writeFiles(t.root() + QStringLiteral("/a"), 3);
    writeFiles(t.root() + QStringLiteral("/a/slow"), 1);
    auto* lister = new test::HeldLister(QStringLiteral("slow"));
    platform().setFiles(std::unique_ptr<FileLister>(lister));
    const auto release = qScopeGuard([lister] { lister->release(); });

    QSignalSpy finished(&t.session(), &ScanSession::finished);
    t.w.main().scanButtons[0]->click();
    // The walk waits for the slow directory; the count and the directory
    // being read show their latest values.
    QTRY_COMPARE(t.w.main().scanSummary->text(), QStringLiteral("Total Files 3\n"));
    const QString root = QDir(t.root()).canonicalPath();
    if (displayStatus)
        QTRY_COMPARE(t.w.form.statusLine->text(), root + QStringLiteral("/a"));
    else
        QCOMPARE(t.w.form.statusLine->text(), QStringLiteral("Scanning Disk Now"));
    QCOMPARE(t.w.grid().body()->placedRows(), displayStatus ? 3 : 0);

    lister->release();
    QVERIFY(finished.wait(60000));
    QCOMPARE(t.w.form.statusLine->text(), QStringLiteral("Complete Scan Done"));
    QCOMPARE(t.w.main().scanSummary->text().section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("Total Files 4"));
}

void TestWindowScan::settingsChangedDuringAScanApplyToTheNext_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("Date/Time Checking Disabled") << "Disabled";
    QTest::newRow("a pattern added") << "pattern";
    QTest::newRow("File Restrictions off") << "restrictions";
    QTest::newRow("Optimize on") << "optimize";
}

// A scan keeps the rules it started with: the Setup and File Patterns tabs
// stay usable while it runs, and what is changed there (or in the Options
// menu's settings, which code may change while the menus are hidden) applies
// to the next scan.
void TestWindowScan::settingsChangedDuringAScanApplyToTheNext() {
    QFETCH(QString, change);
    TreeWindow t;
    t.w.form.optimizeAction->setChecked(false);
    // Listed before the held directory: 6 files every rule accepts.
    writeFiles(t.root() + QStringLiteral("/a"), 6);
    // In the held directory, 6 files that only the changed rule accepts.
    const QString slow = t.root() + QStringLiteral("/a/slow");
    if (change == QLatin1String("Disabled"))
        writeFiles(slow, 6, QStringLiteral(".tmp"), true);
    else if (change == QLatin1String("pattern"))
        writeFiles(slow, 6, QStringLiteral(".bak"));
    else if (change == QLatin1String("restrictions"))
        writeFiles(slow, 6, QStringLiteral(".sys.tmp"));
    else
        writeFiles(slow, 500);
    auto* lister = new test::HeldLister(QStringLiteral("slow"));
    platform().setFiles(std::unique_ptr<FileLister>(lister));
    const auto release = qScopeGuard([lister] { lister->release(); });

    QSignalSpy finished(&t.session(), &ScanSession::finished);
    t.w.main().scanButtons[0]->click();
    QTRY_COMPARE(t.session().totals().FilesFound, 6);
    QVERIFY(t.session().running());
    SetupTab& setup = *t.w.form.setup;
    if (change == QLatin1String("Disabled")) {
        t.w.form.tabs->setCurrentIndex(MainWindow::Setup);
        QTRY_VERIFY(setup.tabFrame->isEnabled());
        QTest::mouseClick(setup.dateCheckingDisabled, Qt::LeftButton);
        QVERIFY(setup.dateCheckingDisabled->isChecked());
    } else if (change == QLatin1String("pattern")) {
        t.w.form.patterns->itemList->addItem(QStringLiteral("*.bak"));
    } else if (change == QLatin1String("restrictions")) {
        t.w.form.fileRestrictionsAction->trigger();
    } else {
        t.w.form.optimizeAction->trigger();
    }
    lister->release();
    QVERIFY(finished.wait(60000));
    const int expected = change == QLatin1String("optimize") ? 506 : 6;
    QCOMPARE(t.w.table().rowCount(), expected);

    // The next scan follows the changed setting.
    QVERIFY(t.scan());
    QCOMPARE(t.w.table().rowCount(), change == QLatin1String("optimize") ? 500 : 12);
}

QTEST_MAIN(TestWindowScan)
#include "tst_windowscan.moc"
