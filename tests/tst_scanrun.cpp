/*
 * Tests scanning on several levels: the bare engine on a hand-made plan, the preparation of a plan
 * from settings and a request, a whole main window on fake services, and the built program as a
 * child process. Engine and Window hold the set-up for the engine and window tests. The files are
 * real ones in temporary directories, dated 1990 unless a test says otherwise, so that the age
 * filter lets them pass. Window tests start a scan through a control or signal, wait for the
 * session to finish, then compare table, log and widgets. Tests that run the program need its path
 * in MORVANTIS_EXE and are skipped without it.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <utility>

#include "core/log/ActivityLog.h"
#include "core/log/LogLine.h"
#include "core/results/ResultTable.h"
#include "core/scan/AgeFilter.h"
#include "core/scan/FileRecord.h"
#include "core/scan/ListCommand.h"
#include "core/scan/RestrictionTest.h"
#include "core/scan/ScanEngine.h"
#include "core/scan/ScanPreparation.h"
#include "core/scan/ScanSession.h"
#include "core/scan/ScanTexts.h"
#include "core/scan/UnprotectedWarning.h"
#include "core/shell/AppSettings.h"
#include "core/shell/SettingsModel.h"
#include "support/FakePlatform.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/PatternsTab.h"
#include "ui/forms/Pictures.h"
#include "ui/forms/SetupTab.h"
#include "ui/scan/ScanRun.h"
#include "ui/shell/MainShell.h"
#include "ui/shell/Startup.h"

using namespace mv;

namespace {

// Lies far before any session start, so files with this date pass the "Current Session" age rule.
// The listing test also expects it back as 1990-05-06 and 07:08:09.
const QDateTime OldTime(QDate(1990, 5, 6), QTime(7, 8, 9));

// Creates missing parent directories and replaces an existing file. A failed check in here ends
// only the helper, not the test that called it.
void writeFile(const QString& path, qint64 size, const QDateTime& written = OldTime) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, 'x'));
    f.close();
    // The first close writes out the buffered bytes. A flush after setting the time would stamp
    // the file with the present again. ReadWrite is used because WriteOnly alone would empty the
    // file.
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(written, QFileDevice::FileModificationTime));
}

// The number is padded to four digits, f0000.tmp, f0001.tmp and so on, so that order by name is
// also order by number.
void manyFiles(const QString& dir, int count) {
    QDir().mkpath(dir);
    for (int i = 0; i < count; ++i)
        writeFile(dir + QStringLiteral("/f%1.tmp").arg(i, 4, 10, QLatin1Char('0')), 1);
}

// The text of a log line without its date.
QString entryText(const QString& line) {
    // The blank entry that frames a scan's block is handed back unchanged, so tests can compare it
    // as " ".
    if (line == QLatin1String(" "))
        return line;
    // Five blanks part the date from the text: "16 Dec 2026 10:00:00     Scan completed." gives
    // "Scan completed.". A line without them comes back whole.
    const qsizetype at = line.indexOf(QLatin1String("     "));
    return at < 0 ? line : line.mid(at + 5);
}

// Runs the program with its settings and activity log in home; true once it
// has ended.
bool runProgram(QProcess& p, const QString& exe, const QString& home, const QStringList& args) {
    // The child keeps the rest of this process's environment and gets just the one variable set.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MORVANTIS_HOME"), home);
    p.setProcessEnvironment(env);
    p.start(exe, args);
    // False means that the program did not start or was still running after a minute. An error
    // exit still gives true, so callers check the exit code themselves.
    return p.waitForFinished(60000);
}

// The plain engine with both filters as a fresh configuration sets them.
struct Engine {
    // With the unit "Current Session" the age rule measures against the session start taken here.
    // A file from 1990 is accepted, one written during the test is not.
    Engine() {
        age.GetSessionStart();
        age.setOption(AgeOption::Enabled);
        age.chooseUnit(QStringLiteral("Current Session"));
        restriction.parseUserExtensions();
    }
    ScanPlan plan(const QStringList& roots, ScanKind kind = ScanKind::Complete) {
        ScanPlan p;
        p.kind = kind;
        p.roots = roots;
        // The roots are ordinary temporary directories and no mount points. The test for a missing
        // disk switches this on for itself.
        p.rootsAreVolumes = false;
        p.patterns = QStringList{"*.tmp", "*.exe"};
        // The rules are fetched when the plan is made, so a test that changes a filter afterwards
        // builds a new plan.
        p.age = age.rule();
        p.restriction = restriction.rule();
        return p;
    }
    // No other member is handed the platform, yet messages raised during a scan arrive in it.
    // Being declared first, it is built before the others and destroyed after them.
    test::FakePlatform platform;
    // The order of these fields matters: restriction is built from extensions and flags, flags
    // refers into settings, and age is built from settings.
    QString extensions = QStringLiteral(".sys.exe");
    SettingsModel settings;
    SettingsFlags& flags = settings.flags();
    RestrictionTest restriction{extensions, flags};
    AgeFilter age{settings};
    ResultTable table;
    ScanTotals totals;
    QStringList dirs;
    ScanHooks hooks() {
        ScanHooks h;
        // The hook writes into this object's dirs, so the Engine must outlive any ScanEngine that
        // was given it.
        h.directoryEntered = [this](const QString& d) { dirs << d; };
        return h;
    }
};

// A started main window on fake services whose one drive is a temporary tree,
// with the pattern *.tmp.
struct Window {
    Window() {
        root = tree.path();
        // Set before loadWindow, so that the window starts with the temporary tree as its one
        // drive.
        platform.volumes->list = {{root, DriveType::Fixed}};
        shell.loadWindow({});
        // Drops the patterns the window came up with, so that *.tmp alone decides what is found.
        form.patterns->itemList->clear();
        form.patterns->itemList->addItem(QStringLiteral("*.tmp"));
        for (QCheckBox* box : form.patterns->driveBoxes)
            box->setChecked(true);
        form.setup->dateCheckingEnabled->setChecked(true);
    }
    ScanSession& session() { return shell.scanRun().session(); }
    // Runs the scan that start starts to its end.
    bool scan(const std::function<void()>& start) {
        // wait counts only signals that arrive while it runs the event loop, so the scan has to
        // finish after start has returned. Without a finish within a minute the result is false.
        QSignalSpy finished(&session(), &ScanSession::finished);
        start();
        return finished.wait(60000);
    }
    QStringList logTexts() {
        QStringList texts;
        for (const QString& line : shell.activityLog().lines())
            texts << entryText(line);
        return texts;
    }
    // The log from the last " " before "... begun." on.
    QStringList lastScanLog() {
        const QStringList texts = logTexts();
        qsizetype at = texts.size() - 1;
        // Searches backwards, so earlier scans in the log are passed over. If "begun." stands at
        // index 8, the result starts at 7 with the blank entry before it.
        while (at > 0 && !texts[at].endsWith(QLatin1String("begun.")))
            --at;
        return texts.mid(at - 1);
    }
    // tree comes first so that the directory outlasts everything working in it. shell holds on to
    // form and therefore follows it.
    QTemporaryDir tree;
    QString root;
    test::FakePlatform platform;
    MainWindow form;
    MainShell shell{form};
};

}  // namespace

// Qt Test runs these slots in the order declared. A slot ending in _data supplies the rows for the
// test of the same name and is not a test itself.
class TestScanRun : public QObject {
    Q_OBJECT
  private slots:
    void twoRootsAreWalkedLevelByLevel();
    void aVanishedVolumeIsNamedOnce();
    void filtersDecideWhatIsAccepted();
    void aFullTableEndsTheScan();
    void unreadableAndVanishedDirectoriesAreCounted();
    void expressListsOnlyTheDirectoriesOwnFiles();

    void aScanLogsItsBlockAndSortsTheResults();
    void optimizeEndsAtFiveHundred_data();
    void optimizeEndsAtFiveHundred();
    void stopBeforeAnyFile();
    void unprotectedScanAsksFirst();
    void aRequestOverridesTheSettingsForOneScan();
    void ageFilterControlsFollowTheModel();
    void runNowScansTheChosenKind();

    void listCommandEndToEnd();
    void listCommandRefusesBadArguments();
    void listExpressWantsATickedDrive();
    void listTrimsTheLogOnceFarOver_data();
    void listTrimsTheLogOnceFarOver();
    void listWhileTheWindowIsOpenKeepsItsLines();
};

void TestScanRun::twoRootsAreWalkedLevelByLevel() {
    Engine e;
    QTemporaryDir c, d;
    for (const QString& r : {c.path(), d.path()})
        for (const char* sub : {"A", "B"})
            writeFile(r + QLatin1Char('/') + QLatin1String(sub) + QStringLiteral("/x.tmp"), 3);
    ScanEngine engine(e.plan({c.path(), d.path()}), e.table, e.totals, e.hooks());
    engine.run();
    // Both roots come before any subdirectory. A walk that went down first would enter A of the
    // first root before the second root.
    QCOMPARE(e.dirs, (QStringList{c.path(), d.path(), c.path() + "/A", c.path() + "/B",
                                  d.path() + "/A", d.path() + "/B"}));
    QCOMPARE(e.totals.FilesFound, 4);
    QCOMPARE(e.table.rowCount(), 4);
    // Result rows are counted from 1, so this is the first file found.
    QCOMPARE(e.table.plainText(1, Column::Location), c.path() + "/A");
}

// The second directory still exists on disk with a file in it. Only its absence from the volume
// list makes it count as gone, which shows that the list is what decides.
void TestScanRun::aVanishedVolumeIsNamedOnce() {
    Engine e;
    QTemporaryDir c, gone;
    writeFile(c.path() + "/a.tmp", 1);
    writeFile(gone.path() + "/sub/b.tmp", 1);
    // The removable disk was taken out: its root is no mount point any more.
    e.platform.volumes->list = {{c.path(), DriveType::Fixed}};
    ScanPlan plan = e.plan({c.path(), gone.path()});
    // Makes the engine treat the roots as drives, which brings the check for an inserted disk into
    // play.
    plan.rootsAreVolumes = true;
    ScanEngine engine(plan, e.table, e.totals, e.hooks());
    engine.run();
    QCOMPARE(e.platform.messages->texts(),
             QStringList{"Drive " + gone.path() + " does not have a disk inserted."});
    QCOMPARE(e.platform.messages->shown.first().icon, Icon::Exclamation);
    // The missing root is not entered at all, so neither it nor its sub appears here.
    QCOMPARE(e.dirs, QStringList{c.path()});
    QCOMPARE(e.totals.FilesFound, 1);
}

// One file for each reason to refuse: new.tmp is too young, prog.exe has a restricted extension,
// and CONFIG.TMP is refused by name whatever the filters say. Only old.tmp is left.
void TestScanRun::filtersDecideWhatIsAccepted() {
    Engine e;
    QTemporaryDir t;
    writeFile(t.path() + "/old.tmp", 5000);
    writeFile(t.path() + "/new.tmp", 7, QDateTime::currentDateTime());
    writeFile(t.path() + "/prog.exe", 9);
    writeFile(t.path() + "/CONFIG.TMP", 9);
    ScanEngine engine(e.plan({t.path()}), e.table, e.totals);
    engine.run();
    QCOMPARE(e.table.rowCount(), 1);
    QCOMPARE(e.table.plainText(1, Column::FileName), QStringLiteral("old.tmp"));
    QCOMPARE(e.totals.TotalSize, 5000);
    // Worked out with the cluster size the engine itself recorded, so the check holds on any file
    // system.
    QCOMPARE(e.totals.TotalAllocated, AllocatedSize(5000, e.totals.ClusterSize));

    // Both filters off: every file but CONFIG.TMP.
    e.table.EmptyListBox();
    // The second run gets the same totals object, so it has to start from zero again for the count
    // below to be its own.
    e.totals = {};
    e.restriction.setFileRestrictions(false);
    e.age.setOption(AgeOption::Disabled);
    ScanEngine again(e.plan({t.path()}), e.table, e.totals);
    again.run();
    // old.tmp, new.tmp and prog.exe.
    QCOMPARE(e.totals.FilesFound, 3);
}

void TestScanRun::aFullTableEndsTheScan() {
    Engine e;
    QTemporaryDir t;
    manyFiles(t.path(), 3);
    RowValues filler;
    filler.name = QStringLiteral("filler");
    // Leaves exactly one free row for the three files, so the first one found fills the table.
    for (int i = 0; i < ResultTable::kMaxRows - 1; ++i)
        QVERIFY(e.table.AppendRow(filler));
    ScanEngine engine(e.plan({t.path()}), e.table, e.totals);
    engine.run();
    QVERIFY(engine.tableFull());
    QCOMPARE(e.table.rowCount(), ResultTable::kMaxRows);
    // Filler rows were appended directly and do not count as found. The two files left over are
    // not counted either.
    QCOMPARE(e.totals.FilesFound, 1);
    // The engine reports a full table through tableFull and puts up no message of its own.
    QVERIFY(e.platform.messages->shown.isEmpty());
}

void TestScanRun::unreadableAndVanishedDirectoriesAreCounted() {
    Engine e;
    QTemporaryDir t;
    writeFile(t.path() + "/locked/a.tmp", 1);
    writeFile(t.path() + "/open/b.tmp", 1);
    // The second root does not exist. It must raise the count of skipped directories without
    // stopping the walk of the first.
    const QStringList roots{t.path(), t.path() + "/missing"};
    {
        ScanEngine engine(e.plan(roots), e.table, e.totals);
        engine.run();
        QCOMPARE(engine.skippedDirectories(), 1);
        QCOMPARE(e.totals.FilesFound, 2);
    }
    QVERIFY(e.platform.messages->shown.isEmpty());
    // The line on skipped directories is the last one and is added only when there are some: with
    // 0 the closing block keeps its four lines.
    QCOMPARE(
        scanClosingLines(false, e.totals, 2).last(),
        QStringLiteral("Directories skipped (no permission, no longer there or not answering): 2"));
    QCOMPARE(scanClosingLines(false, e.totals, 0).size(), 4);

    QFile::setPermissions(t.path() + "/locked", QFileDevice::Permissions{});
    // A privileged user can list the directory even without permissions. An empty listing shows
    // that they take effect here.
    const bool binding = QDir(t.path() + "/locked").entryList(QDir::Files).isEmpty();
    e.totals = {};
    ScanEngine engine(e.plan(roots), e.table, e.totals);
    engine.run();
    // Given back before any check or skip can leave the function, since the temporary directory
    // could not otherwise be emptied and deleted.
    QFile::setPermissions(t.path() + "/locked",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!binding)
        QSKIP("permissions do not bind this user");
    // The locked directory and the missing root. The one file found is open/b.tmp.
    QCOMPARE(engine.skippedDirectories(), 2);
    QCOMPARE(e.totals.FilesFound, 1);
    QVERIFY(e.platform.messages->shown.isEmpty());
}

// The file in sub must stay out, which is what sets Express apart from a Complete scan. The rows
// follow the order of the roots.
void TestScanRun::expressListsOnlyTheDirectoriesOwnFiles() {
    Engine e;
    QTemporaryDir a, b;
    writeFile(a.path() + "/1.tmp", 1);
    writeFile(a.path() + "/sub/2.tmp", 1);
    writeFile(b.path() + "/3.tmp", 1);
    ScanEngine engine(e.plan({a.path(), b.path()}, ScanKind::Express), e.table, e.totals);
    engine.run();
    QCOMPARE(e.table.rowCount(), 2);
    QCOMPARE(e.table.plainText(1, Column::FileName), QStringLiteral("1.tmp"));
    QCOMPARE(e.table.plainText(2, Column::FileName), QStringLiteral("3.tmp"));
}

void TestScanRun::aScanLogsItsBlockAndSortsTheResults() {
    Window w;
    writeFile(w.root + "/small.tmp", 100);
    writeFile(w.root + "/d/big.tmp", 3000);
    writeFile(w.root + "/other.txt", 100);
    QVERIFY(w.scan([&] { w.form.completeScanAction->trigger(); }));
    // Falls back to 4096 when no allocation unit is known for the root. The expected space is then
    // added up file by file, not worked out from the sum of the sizes.
    const qint64 cluster = w.platform.volumes->allocationUnit(w.root).valueOr(4096);
    const qint64 allocated = AllocatedSize(100, cluster) + AllocatedSize(3000, cluster);
    // other.txt does not match *.tmp, so two files remain. Their 100 + 3000 = 3100 bytes are a
    // little over 3 KB and are shown rounded up as 4 KB.
    QCOMPARE(
        w.lastScanLog(),
        (QStringList{" ", "Complete Disk Scan begun.", "Scan completed.",
                     "Number of files found: 2", "Total Size of files found: 4 KB",
                     "Disk space Allocated to these files: " + KBText(allocated) + " KB", " "}));
    MainScreenTab& main = *w.form.mainScreen;
    QCOMPARE(w.form.statusLine->text(), QStringLiteral("Complete Scan Done"));
    QCOMPARE(main.scanSummary->text(),
             "Total Files 2\nAllocated Space " + KBText(allocated) + " KB");
    // The root is read before its subdirectory d, so small.tmp is found first. That big.tmp stands
    // in row 1 shows that the table was sorted afterwards.
    QCOMPARE(w.shell.results().table().plainText(1, Column::FileName), QStringLiteral("big.tmp"));
    // From here on the window must be back at rest: results can be deleted, the scan buttons have
    // replaced the stop frame, and the menus work again.
    QVERIFY(!main.noFilesMessage->isVisible());
    QVERIFY(main.deleteButton->isVisible());
    QVERIFY(main.scanButtons[0]->isVisible());
    QVERIFY(!main.stopFrame->isVisible());
    QVERIFY(w.form.runMenu->menuAction()->isVisible());
    QVERIFY(w.form.editMenu->menuAction()->isEnabled());
    QVERIFY(!w.session().running());
    QVERIFY(w.platform.messages->shown.isEmpty());
}

// With Optimize on, 600 files are cut to 500 rows. With it off all 600 are listed, still with a
// notice, while 499 bring none, so the notice depends on the number found and not on the cap
// alone.
void TestScanRun::optimizeEndsAtFiveHundred_data() {
    QTest::addColumn<bool>("optimize");
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("notice");
    QTest::newRow("on, 600") << true << 600 << 500 << manyFilesNoticeText(500, true);
    QTest::newRow("off, 600") << false << 600 << 600 << manyFilesNoticeText(600, false);
    QTest::newRow("off, 499") << false << 499 << 499 << QString();
}

void TestScanRun::optimizeEndsAtFiveHundred() {
    QFETCH(bool, optimize);
    QFETCH(int, files);
    QFETCH(int, rows);
    QFETCH(QString, notice);
    Window w;
    manyFiles(w.root + "/many", files);
    w.form.optimizeAction->setChecked(optimize);
    QVERIFY(w.scan([&] { w.form.mainScreen->scanButtons[0]->click(); }));
    QCOMPARE(w.shell.results().table().rowCount(), rows);
    // A scan ended by the cap counts as done, not as interrupted, in the status line as well as in
    // the log.
    QCOMPARE(w.form.statusLine->text(), QStringLiteral("Complete Scan Done"));
    // Entry 0 is the blank, 1 the "begun." line and 2 tells how the scan ended.
    QCOMPARE(w.lastScanLog().at(2), QStringLiteral("Scan completed."));
    QCOMPARE(w.platform.messages->texts(), notice.isEmpty() ? QStringList() : QStringList{notice});
    // The expected notice comes from the program's own text function, so a piece of the wording is
    // also checked against a literal.
    if (optimize)
        QVERIFY(notice.contains(QLatin1String("detected 500 files so far.  ")));
}

void TestScanRun::stopBeforeAnyFile() {
    Window w;
    writeFile(w.root + "/a.tmp", 1);
    // The stop button is released while the window sets up for the scan.
    QObject::connect(
        &w.session(), &ScanSession::begun, &w.form,
        [&] { emit w.form.mainScreen->stopPictures[0]->mouseUp(); }, Qt::SingleShotConnection);
    QVERIFY(w.scan([&] { w.form.mainScreen->scanButtons[1]->click(); }));
    MainScreenTab& main = *w.form.mainScreen;
    QCOMPARE(main.noFilesMessage->text(),
             QStringLiteral("Scan interrupted by user - No files were found matching the criteria "
                            "in the File Patterns screen."));
    QVERIFY(main.noFilesMessage->isVisible());
    QVERIFY(!main.deleteButton->isVisible());
    QVERIFY(!w.form.editMenu->menuAction()->isEnabled());
    QCOMPARE(w.form.statusLine->text(), QStringLiteral("Express Scan interrupted by user"));
    // An interrupted scan writes the same block as a completed one, with its figures at zero and
    // another ending line.
    QCOMPARE(w.lastScanLog(),
             (QStringList{" ", "Express Scan begun.", "Scan interrupted by user.",
                          "Number of files found: 0", "Total Size of files found: 0 KB",
                          "Disk space Allocated to these files: 0 KB", " "}));
    // The request must be cleared with the end of the scan, or it would still stand when the next
    // one starts.
    QVERIFY(!w.session().stopRequested());
}

void TestScanRun::unprotectedScanAsksFirst() {
    Window w;
    writeFile(w.root + "/a.tmp", 1);
    // Switching the restrictions off brings up one message, so the question before the scan is the
    // second.
    w.form.fileRestrictionsAction->trigger();  // off, with its warning
    QCOMPARE(w.platform.messages->shown.size(), 1);
    QVERIFY(!w.shell.settings().values().FileRestrictions);
    // Counted after the switch, so that anything logged by it does not disturb the comparison
    // below.
    const qsizetype lines = w.shell.activityLog().lines().size();
    // Queued in advance as the reply to the next question.
    w.platform.messages->answers = {Answer::Cancel};
    // Clicked directly and not through scan: after the refusal no finished signal comes, and
    // waiting for it would take the full minute.
    w.form.mainScreen->scanButtons[0]->click();
    QCOMPARE(w.platform.messages->shown.size(), 2);
    QVERIFY(w.platform.messages->shown.last().text.startsWith(
        QLatin1String("Scanning with File Restrictions disabled")));
    // A refused scan leaves no trace in the log, not even its "begun." line.
    QCOMPARE(w.shell.activityLog().lines().size(), lines);
    QVERIFY(!w.session().running());
}

// What the command line may ask for one run: other patterns, another age rule,
// no Optimize cap; the settings stay as they are, and the question before an
// unprotected scan follows the rules the scan will run with.
void TestScanRun::aRequestOverridesTheSettingsForOneScan() {
    // Not passed to anything below, but questions asked by prepareScan are answered and recorded
    // here.
    test::FakePlatform p;
    SettingsModel settings;
    settings.setPatterns({"*.tmp"});
    settings.setDrives({"/"});
    // The settings alone would call for the question before an unprotected scan. The request
    // brings its own age rule, which must make it unnecessary.
    settings.setDateChecking(false);
    settings.setUserExtensions(QStringLiteral(".sys"));
    AgeFilter age{settings};
    age.GetSessionStart();
    const AppSettings before = settings.values();

    ScanRequest request;
    request.givenRoots = {"/srv"};
    request.patterns = QStringList{"*.log", "*.old"};
    request.age = AgeRule::olderThan(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    request.optimize = false;
    const std::optional<ScanPlan> plan = prepareScan(settings, age, request);
    QVERIFY(plan);
    QCOMPARE(plan->patterns, (QStringList{"*.log", "*.old"}));
    QCOMPARE(plan->roots, QStringList{"/srv"});
    // Given roots are taken as directories, so no check for an inserted disk applies to them.
    QVERIFY(!plan->rootsAreVolumes);
    QVERIFY(!plan->optimize);
    // The limit itself is excluded: one minute before midnight is old enough, midnight of 1
    // January 2020 is not.
    QVERIFY(plan->age.oldEnough(QDateTime(QDate(2019, 12, 31), QTime(23, 59)).toMSecsSinceEpoch()));
    QVERIFY(!plan->age.oldEnough(QDateTime(QDate(2020, 1, 1), QTime(0, 0)).toMSecsSinceEpoch()));
    // Not overridden by the request, the user's extension .sys still applies, and without regard
    // to case.
    QVERIFY(plan->restriction.refuses(QStringLiteral("a.SYS")));
    QVERIFY(p.messages->shown.isEmpty());
    QCOMPARE(settings.values().PatternList, before.PatternList);
    QCOMPARE(settings.values().NumFiles, before.NumFiles);

    // Without the override the settings' Disabled option asks first.
    p.messages->answers = {Answer::Cancel};
    // An empty request leaves everything to the settings. Cancel then yields no plan, which is how
    // prepareScan tells its caller not to scan.
    QVERIFY(!prepareScan(settings, age, ScanRequest{}));
    QCOMPARE(p.messages->texts(), QStringList{ConfirmUnprotectedScanText(false, true)});
}

void TestScanRun::ageFilterControlsFollowTheModel() {
    Window w;
    SetupTab& setup = *w.form.setup;
    AgeFilter& age = w.shell.scanRun().ageFilter();
    // The Setup tab's controls take input once their tab is in front.
    w.form.tabs->setCurrentIndex(MainWindow::Setup);
    // The frame is enabled some time after the tab change, so this runs the event loop until it
    // is.
    QTRY_VERIFY(setup.tabFrame->isEnabled());
    setup.unitBox->setCurrentText(QStringLiteral("Day(s)"));
    // Setting the text in code does not emit activated, which Qt keeps for a choice by the user,
    // so the test sends it itself.
    emit setup.unitBox->activated(setup.unitBox->currentIndex());
    QCOMPARE(setup.countSpinner->maximum(), 31);
    QVERIFY(setup.countSpinner->isEnabled());
    // One change of the spinner has to reach the model, the text box and the note, which are
    // checked in turn.
    setup.countSpinner->setValue(3);
    QCOMPARE(age.count(), 3);
    QCOMPARE(setup.countBox->text(), QStringLiteral("3"));
    QVERIFY(setup.ageNote->text().contains(QLatin1String("3 Days")));
    setup.dateCheckingDisabled->click();
    QCOMPARE(age.option(), AgeOption::Disabled);
    QVERIFY(!setup.countSpinner->isEnabled());
    // Turning the age check off brings up a single message. The changes before it brought none.
    QCOMPARE(w.platform.messages->shown.size(), 1);
    QVERIFY(w.shell.settings().flags().SettingsChanged);
}

void TestScanRun::runNowScansTheChosenKind() {
    Window w;
    QTemporaryDir temp;
    writeFile(temp.path() + "/t.tmp", 1);
    // Points the Express scan at a directory with one known file, so the row count does not depend
    // on the machine's own.
    w.shell.scanRun().expressScanDirs().RootTempDir = temp.path();
    w.form.setup->startupScanKind[1]->setChecked(true);
    // Sends the signal for a startup scan directly. The kind then has to come from the radio
    // button chosen above.
    QVERIFY(w.scan([&] { emit w.shell.startupScanRequested(); }));
    QVERIFY(w.logTexts().contains(QStringLiteral("Express Scan begun.")));
    QCOMPARE(w.shell.results().table().rowCount(), 1);
}

void TestScanRun::listCommandEndToEnd() {
    const QString exe = qEnvironmentVariable("MORVANTIS_EXE");
    if (exe.isEmpty())
        QSKIP("MORVANTIS_EXE is not set");
    QTemporaryDir home, tree;
    writeFile(tree.path() + "/small.tmp", 10);
    writeFile(tree.path() + "/sub/big.tmp", 5000, QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
    // A tab and a backslash in the name would break up the tab-separated output, so they must
    // appear there as \t and \\.
    writeFile(tree.path() + "/sub/we\tird\\.tmp", 20);
    // A name that is not UTF-8 (Latin-1 "café.tmp") is written with its own bytes.
    writeFile(tree.path() + "/cafe.tmp", 15);
    const QByteArray treeBytes = QFile::encodeName(tree.path());
    // Renamed through plain bytes, because a name built from a QString would go through the usual
    // encoding and not end up with the single byte.
    QCOMPARE(std::rename(QByteArray(treeBytes + "/cafe.tmp").constData(),
                         QByteArray(treeBytes + "/caf\xe9.tmp").constData()),
             0);
    writeFile(tree.path() + "/keep.txt", 10);
    writeFile(tree.path() + "/prog.exe", 10);

    QProcess p;
    QVERIFY(runProgram(p, exe, home.path(), {"--list", "complete", "--root", tree.path()}));
    QCOMPARE(p.exitCode(), 0);

    // The child process works on the real platform, so the cluster size has to come from there and
    // not from a fake.
    std::unique_ptr<Platform> real = makeLinuxPlatform();
    const qint64 cluster =
        real->volumes().allocationUnit(real->volumes().volumeOf(tree.path())).valueOr(-1);
    // One output line: name, size, allocated size, directory, date and time, then an empty last
    // field. The date and time arrive in when with their tab already between them.
    auto line = [&](const QString& name, qint64 size, const QString& dir, const QString& when) {
        return name + '\t' + QString::number(size) + '\t' +
               QString::number(AllocatedSize(size, cluster)) + '\t' + dir + '\t' + when + "\t\n";
    };
    const QString old = QStringLiteral("1990-05-06\t07:08:09");
    // The @ holds the place of the byte that a QString could not carry through UTF-8. Each @ in
    // the line is replaced, so the tree's path must not contain one.
    const QByteArray latin1 = line("caf@.tmp", 15, tree.path(), old).toUtf8().replace('@', '\xe9');
    // Largest first: 5000, 20, 15 and 10 bytes. keep.txt and prog.exe are missing, refused by
    // pattern and restriction.
    const QByteArray expected =
        line("big.tmp", 5000, tree.path() + "/sub", "2001-02-03\t04:05:06").toUtf8() +
        line("we\\tird\\\\.tmp", 20, tree.path() + "/sub", old).toUtf8() + latin1 +
        line("small.tmp", 10, tree.path(), old).toUtf8();
    QCOMPARE(p.readAllStandardOutput(), expected);

    QFile log(home.path() + "/mrvntslg.txt");
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString logText = QString::fromUtf8(log.readAll());
    QVERIFY(logText.contains(QLatin1String("Complete Disk Scan begun.")));
    QVERIFY(logText.contains(QLatin1String("Number of files found: 4")));
}

void TestScanRun::listCommandRefusesBadArguments() {
    const QString exe = qEnvironmentVariable("MORVANTIS_EXE");
    if (exe.isEmpty())
        QSKIP("MORVANTIS_EXE is not set");
    QTemporaryDir home;
    // A missing kind, an unknown kind and a --root without its directory. All are refused with
    // exit code 2 and the usage text, while a scan that cannot begin gives 1.
    for (const QStringList& args : {QStringList{"--list"}, QStringList{"--list", "partial"},
                                    QStringList{"--list", "express", "--root"}}) {
        QProcess p;
        QVERIFY(runProgram(p, exe, home.path(), args));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(p.readAllStandardError().startsWith("usage: morvantis --list"));
    }
    // Covers the line break as well, which the listing test does not have in its names.
    QCOMPARE(escapedField(QStringLiteral("a\nb\tc\\d")), QStringLiteral("a\\nb\\tc\\\\d"));
}

void TestScanRun::listExpressWantsATickedDrive() {
    const QString exe = qEnvironmentVariable("MORVANTIS_EXE");
    if (exe.isEmpty())
        QSKIP("MORVANTIS_EXE is not set");
    QTemporaryDir home, tree;
    writeFile(tree.path() + "/a.tmp", 1);
    // Each call is a new process on the same home, so it reads the settings file as the run before
    // or the edit below left it.
    auto list = [&](const QString& kind) {
        QProcess p;
        runProgram(p, exe, home.path(), {"--list", kind, "--root", tree.path()});
        return std::make_pair(p.exitCode(), p.readAllStandardError());
    };
    // The first run writes the fresh settings, whose drive list is "New".
    QCOMPARE(list(QStringLiteral("express")).first, 0);
    QFile config(home.path() + "/mrvnts.cfg");
    QVERIFY(config.open(QIODevice::ReadOnly));
    QByteArray text = config.readAll();
    config.close();
    // Makes sure the entry is there, since replacing a text that does not occur would change
    // nothing and say nothing.
    QVERIFY(text.contains("\"New\"\r\n"));
    // Leaves the drive list empty, which is the state of a user who has ticked no drive.
    text.replace("\"New\"\r\n", "");
    QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    config.write(text);
    config.close();

    const auto [express, message] = list(QStringLiteral("express"));
    // The --root given with express does not make up for the missing drives.
    QCOMPARE(express, 1);
    QVERIFY2(message.contains("There are no drives selected in the File Patterns screen."),
             message.constData());
    // The given roots of a Complete Scan stand for the ticked drives.
    QCOMPARE(list(QStringLiteral("complete")).first, 0);
}

// The command line adds its lines to the log; it rewrites the file to the last
// 1500 lines only once the file has grown a third beyond them.
void TestScanRun::listTrimsTheLogOnceFarOver_data() {
    // The run adds seven lines, and the limit is 1500 plus a third, 2000. So 1993 + 7 = 2000 is
    // still left alone, while 1994 + 7 = 2001 is cut to 1500.
    QTest::addColumn<int>("linesBefore");
    QTest::addColumn<int>("linesAfter");
    QTest::newRow("a little over") << 1600 << 1607;
    QTest::newRow("at the limit after the run") << 1993 << 2000;
    QTest::newRow("one beyond it") << 1994 << 1500;
    QTest::newRow("a third over") << 2001 << 1500;
}

void TestScanRun::listTrimsTheLogOnceFarOver() {
    QFETCH(int, linesBefore);
    QFETCH(int, linesAfter);
    const QString exe = qEnvironmentVariable("MORVANTIS_EXE");
    if (exe.isEmpty())
        QSKIP("MORVANTIS_EXE is not set");
    QTemporaryDir home, tree;
    QByteArray before;
    // Numbered from 1, so that the first line kept can be worked out from the counts.
    for (int i = 1; i <= linesBefore; ++i)
        before += "16 Dec 2026 10:00:00 old line " + QByteArray::number(i) + "\r\n";
    QFile log(home.path() + "/mrvntslg.txt");
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write(before);
    log.close();
    QProcess p;
    // The tree is empty. The block has its seven lines all the same: a blank, begun, completed,
    // three figures and a blank.
    QVERIFY(runProgram(p, exe, home.path(), {"--list", "complete", "--root", tree.path()}));
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray after = log.readAll();
    QCOMPARE(after.count("\r\n"), linesAfter);
    // The run's seven lines end the file, after the old lines kept in order.
    QVERIFY(after.endsWith(" \r\n"));
    QVERIFY(after.contains("Complete Disk Scan begun."));
    // Of 1994 + 7 = 2001 lines the last 1500 stay, so the first kept is 2001 - 1500 + 1 = 502.
    // Without a cut, 1600 + 7 - 1607 + 1 gives 1.
    const QByteArray firstKept =
        "16 Dec 2026 10:00:00 old line " + QByteArray::number(linesBefore + 7 - linesAfter + 1);
    QVERIFY(after.startsWith(firstKept + "\r\n"));
    // Compares the whole run of old lines from there on, so a gap or a changed order in the middle
    // would show as well.
    QVERIFY(after.startsWith(before.mid(before.indexOf(firstKept + "\r\n"))));
}

// One log for both programs: what a command-line run adds while the window is
// open is still in the file after the window saved it at exit.
void TestScanRun::listWhileTheWindowIsOpenKeepsItsLines() {
    const QString exe = qEnvironmentVariable("MORVANTIS_EXE");
    if (exe.isEmpty())
        QSKIP("MORVANTIS_EXE is not set");
    Window w;
    writeFile(w.root + "/a.tmp", 1);
    QVERIFY(w.scan([&] { w.form.mainScreen->scanButtons[0]->click(); }));
    QProcess p;
    // The window's program directory serves as home, so both write to the same log file.
    QVERIFY(runProgram(p, exe, w.platform.programDir(), {"--list", "complete", "--root", w.root}));
    QCOMPARE(p.exitCode(), 0);
    // Made after the other program has written, so the window has something of its own to save
    // that belongs behind those lines.
    w.shell.activityLog().MakeLogEntry(QStringLiteral("Scan completed."));
    w.shell.unloadWindow();

    QFile log(w.platform.pathInProgramDir(QStringLiteral("mrvntslg.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // The window's scan, the command line's, then the window's last entry.
    const qsizetype windowScan = text.indexOf("Complete Disk Scan begun.");
    // Searched from just past the first hit, so this finds a second scan and not the same one
    // again.
    const qsizetype listScan = text.indexOf("Complete Disk Scan begun.", windowScan + 1);
    QVERIFY(windowScan >= 0);
    QVERIFY2(listScan > windowScan, text.constData());
    QVERIFY(text.indexOf("Number of files found: 1", listScan) > listScan);
    // The window's late entry must be the very end of the file, with the five blanks between date
    // and text.
    QVERIFY(text.endsWith("     Scan completed.\r\n"));
}

// Widgets need a full QApplication, unlike the removal tests.
QTEST_MAIN(TestScanRun)
#include "tst_scanrun.moc"
