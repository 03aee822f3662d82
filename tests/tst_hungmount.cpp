// SPDX-License-Identifier: GPL-3.0-or-later

// A file system that has stopped answering, as a dead network share or a hung
// FUSE daemon has, mounted beside the volumes a scan uses: the scan, the
// command line and the window must never wait on it unless they walk it, and
// then stop at once when asked. Needs root (a private mount namespace keeps
// the mounts to this process) and FUSE with python3-fuse; skipped elsewhere.
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/platform/linux/LinuxVolumes.h"
#include "core/platform/linux/MountTable.h"
#include "core/removal/RemovalRun.h"
#include "core/scan/FileRecord.h"
#include "core/scan/ScanSession.h"
#include "support/ResultsWindow.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/PatternsTab.h"
#include "ui/forms/SetupTab.h"
#include "ui/removal/RemovalCommands.h"
#include "ui/scan/ScanRun.h"

using namespace mv;

namespace {

// Older than any session start, the fake one of the window included.
const QDateTime Old(QDate(1990, 5, 6), QTime(7, 8));

void makeOldFile(const QString& path) {
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write("x");
    f.close();
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(Old, QFileDevice::FileModificationTime));
}

bool mounted(const QString& point) {
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return false;
    for (const MountEntry& e : parseMountInfo(table.readAll()))
        if (e.mountPoint == point)
            return true;
    return false;
}

// The machine's volumes, with the test volumes as disks (the hung one as a
// FUSE disk such as an NTFS drive would be): fixed, or removable ones.
class TestVolumes : public LinuxVolumes {
  public:
    TestVolumes(QStringList disks, DriveType type) : disks_(std::move(disks)), type_(type) {}
    QList<Volume> volumes() override {
        QList<Volume> list;
        for (const Volume& v : LinuxVolumes::volumes())
            if (disks_.contains(v.root))
                list.append({v.root, type_});
        return list;
    }
    DriveType driveType(const QString& root) override {
        return disks_.contains(root) ? type_ : LinuxVolumes::driveType(root);
    }

  private:
    QStringList disks_;
    DriveType type_;
};

// A listed file on the hung mount: its device is the mount's, whose root
// still answers.
RowValues hungRow(const QString& hung) {
    struct stat root {};
    if (::stat(hung.toUtf8().constData(), &root) != 0)
        qFatal("the hung mount's root does not answer");
    RowValues row;
    row.name = QStringLiteral("stuck.tmp");
    row.location = hung;
    row.identity.device = quint64(root.st_dev);
    row.identity.inode = 2;
    return row;
}

RowValues healthyRow(const QString& path) {
    const QFileInfo info(path);
    return rowValuesOf(
        ParseFileInfo(info.path(), info.fileName(), platform().files().stat(path), 4096));
}

// The window on the real volumes of this process, with the pattern *.tmp,
// both filters on, and only `ticked` among the drives ticked.
struct HungWindow {
    HungWindow(const QStringList& volumes, const QString& ticked, DriveType type = DriveType::Fixed)
        : w([&](test::FakePlatform&) {
              platform().setVolumes(std::make_unique<TestVolumes>(volumes, type));
          }) {
        w.form.patterns->itemList->clear();
        w.form.patterns->itemList->addItem(QStringLiteral("*.tmp"));
        for (QCheckBox* box : w.form.patterns->driveBoxes)
            box->setChecked(PatternsTab::driveCaption(box) == ticked);
        w.form.setup->dateCheckingEnabled->setChecked(true);
    }
    ScanSession& session() { return w.shell.scanRun().session(); }
    QString log() const {
        QFile f(w.platform.pathInProgramDir(QStringLiteral("mrvntslg.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    test::ResultsWindow w;
};

}  // namespace

class TestHungMount : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    QString healthy;  // a volume of its own, answering
    QString hung;     // the mount that does not answer
    QString slow;     // a mount that answers, slowly
    QProcess daemon;
    QProcess slowDaemon;

    QString exe() const { return qEnvironmentVariable("MORVANTIS_EXE"); }

    // The command line with a program directory of its own.
    void startList(QProcess& list, const QString& home, const QString& root) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MORVANTIS_HOME"), home);
        list.setProcessEnvironment(env);
        list.start(exe(), {"--list", "complete", "--root", root});
        QVERIFY(list.waitForStarted());
    }
    static QString readLog(const QString& home) {
        QFile f(home + QStringLiteral("/mrvntslg.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Empty when the file system is mounted, else what its daemon said.
    static QString mountHangFs(QProcess& process, const QString& point, bool slowly) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HANGFS_SLOW"), slowly ? QStringLiteral("1") : QString());
        process.setProcessEnvironment(env);
        process.start(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral(HANGFS_SCRIPT), QStringLiteral("-f"), QStringLiteral("-o"),
                       QStringLiteral("fsname=hangfs,subtype=hangfs"), point});
        if (!process.waitForStarted())
            return QStringLiteral("python3 did not start");
        QDeadlineTimer deadline(10000);
        while (!mounted(point) && process.state() == QProcess::Running && !deadline.hasExpired())
            QTest::qWait(50);
        if (mounted(point))
            return {};
        process.kill();
        process.waitForFinished();
        return QString::fromLocal8Bit(process.readAllStandardError());
    }

  private slots:
    void initTestCase() {
        if (::geteuid() != 0)
            QSKIP("mounting needs root: runs where the suite runs as root (CI)");
        if (!QFile::exists(QStringLiteral("/dev/fuse")))
            QSKIP("no /dev/fuse here");
        if (QProcess::execute(QStringLiteral("/usr/bin/python3"), {"-c", "import fuse"}) != 0)
            QSKIP("python3-fuse is not installed");
        // The mounts stay inside this process and its children.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            QSKIP("no private mount namespace here");
        healthy = tmp.path() + QStringLiteral("/healthy");
        hung = tmp.path() + QStringLiteral("/hung");
        QVERIFY(QDir().mkpath(healthy) && QDir().mkpath(hung));
        QVERIFY(::mount("healthy", healthy.toUtf8().constData(), "tmpfs", 0, "size=4m") == 0);
        QVERIFY(QDir().mkpath(healthy + QStringLiteral("/sub")));
        makeOldFile(healthy + QStringLiteral("/sub/found.tmp"));
        if (const QString refused = mountHangFs(daemon, hung, false); !refused.isEmpty())
            QSKIP(qPrintable("FUSE does not mount here: " + refused));
        slow = tmp.path() + QStringLiteral("/slow");
        QVERIFY(QDir().mkpath(slow));
        const QString refused = mountHangFs(slowDaemon, slow, true);
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
    }

    void cleanupTestCase() {
        // The daemons go first: that ends every request waiting on them.
        for (QProcess* p : {&daemon, &slowDaemon}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
        }
        for (const QString& point : {hung, slow})
            if (!point.isEmpty())
                ::umount2(point.toUtf8().constData(), MNT_DETACH);
        if (!healthy.isEmpty())
            ::umount2(healthy.toUtf8().constData(), MNT_DETACH);
    }

    void listOfAnotherDirectoryEnds() {
        QTemporaryDir home;
        QProcess list;
        startList(list, home.path(), healthy);
        QVERIFY2(list.waitForFinished(20000), "the command line waits on the hung mount");
        QCOMPARE(list.exitCode(), 0);
        QVERIFY(list.readAllStandardOutput().startsWith("found.tmp\t"));
        QVERIFY(readLog(home.path()).contains(QLatin1String("Scan completed.")));
    }

    void listIntoTheHungMountEndsOnRequest_data() {
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("status");
        QTest::newRow("SIGTERM") << int(SIGTERM) << 143;
        QTest::newRow("SIGINT") << int(SIGINT) << 130;
    }
    void listIntoTheHungMountEndsOnRequest() {
        QFETCH(int, signal);
        QFETCH(int, status);
        QTemporaryDir home;
        QProcess list;
        startList(list, home.path(), hung);
        QTRY_VERIFY(readLog(home.path()).contains(QLatin1String("Complete Disk Scan begun.")));
        // A reader is waiting on the mount by now.
        QTest::qWait(300);
        QVERIFY(list.state() == QProcess::Running);
        QElapsedTimer clock;
        clock.start();
        ::kill(pid_t(list.processId()), signal);
        QVERIFY(list.waitForFinished(5000));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(list.exitStatus(), QProcess::NormalExit);
        QCOMPARE(list.exitCode(), status);
        const QString log = readLog(home.path());
        QVERIFY2(log.contains(QLatin1String("Scan interrupted by user.")), qPrintable(log));
        QVERIFY(log.contains(QLatin1String("Number of files found: 0")));
    }

    // Left alone, the scan names the volume once, skips it and ends.
    void listIntoTheHungMountNamesItAndEnds() {
        QTemporaryDir home;
        QProcess list;
        startList(list, home.path(), hung);
        QVERIFY(list.waitForFinished(20000));
        QCOMPARE(list.exitCode(), 0);
        const QByteArray errors = list.readAllStandardError();
        QCOMPARE(errors.count(hung.toUtf8()), 1);
        QVERIFY2(errors.contains("does not answer"), errors.constData());
        const QString log = readLog(home.path());
        QVERIFY(log.contains(QLatin1String("Scan completed.")));
        QVERIFY2(log.contains(QLatin1String("not answering): 1")), qPrintable(log));
    }

    // A directory that takes longer to read than a silent volume is given,
    // but answers all along, is read whole.
    void listOfASlowMountReadsItWhole() {
        QTemporaryDir home;
        QProcess list;
        startList(list, home.path(), slow);
        QVERIFY(list.waitForFinished(30000));
        QCOMPARE(list.exitCode(), 0);
        const QByteArray errors = list.readAllStandardError();
        QVERIFY2(!errors.contains("does not answer"), errors.constData());
        QCOMPARE(list.readAllStandardOutput().count(".tmp\t"), 12);
    }

    // As removable disks, neither is offered: the drive list asks the device
    // list, not the hung mount, which would hold the start-up.
    void windowStartsAndScansAnotherVolume_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("offered");
        QTest::newRow("fixed disks") << int(DriveType::Fixed) << 2;
        QTest::newRow("removable disks") << int(DriveType::Removable) << 0;
    }
    void windowStartsAndScansAnotherVolume() {
        QFETCH(int, type);
        QFETCH(int, offered);
        HungWindow t({healthy, hung}, healthy, DriveType(type));
        QCOMPARE(t.w.form.patterns->driveBoxes.size(), offered);
        if (offered == 0)
            return;
        QSignalSpy finished(&t.session(), &ScanSession::finished);
        t.w.main().scanButtons[0]->click();
        QVERIFY2(finished.wait(20000), "the window waits on the hung mount");
        QCOMPARE(t.w.table().rowCount(), 1);
        QVERIFY(t.log().contains(QLatin1String("Scan completed.")));
    }

    void scanOfTheHungVolumeStopsAtOnce_data() {
        QTest::addColumn<bool>("closing");
        QTest::newRow("Esc") << false;
        QTest::newRow("closing the window") << true;
    }
    void scanOfTheHungVolumeStopsAtOnce() {
        QFETCH(bool, closing);
        HungWindow t({healthy, hung}, hung);
        QSignalSpy finished(&t.session(), &ScanSession::finished);
        t.w.main().scanButtons[0]->click();
        QTest::qWait(300);
        QVERIFY(t.session().running());
        QElapsedTimer clock;
        clock.start();
        if (closing)
            t.w.form.close();
        else
            QTest::keyClick(t.w.form.tabs->tabBar(), Qt::Key_Escape);
        if (finished.isEmpty())
            QVERIFY(finished.wait(5000));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        const QString log = t.log();
        QVERIFY2(log.contains(QLatin1String("Scan interrupted by user.")), qPrintable(log));
        QVERIFY(log.contains(QLatin1String("Number of files found: 0")));
    }

    // Left alone, the scan names the volume in the status line, also once
    // it has ended, and counts it in the log.
    void windowScanOfTheHungVolumeNamesIt() {
        HungWindow t({healthy, hung}, hung);
        QSignalSpy named(&t.session(), &ScanSession::volumeNotAnswering);
        QSignalSpy finished(&t.session(), &ScanSession::finished);
        t.w.main().scanButtons[0]->click();
        QVERIFY(finished.wait(20000));
        QCOMPARE(named.size(), 1);
        QCOMPARE(t.w.form.statusLine->text(), QStringLiteral("Complete Scan Done - ") + hung +
                                                  QStringLiteral(" does not answer: skipped"));
        QVERIFY(t.log().contains(QLatin1String("not answering): 1")));
    }

    // A viewer on the hung mount: the window goes on while it is looked for,
    // and the attempt is given up.
    void viewerOnTheHungMountLetsTheWindowRun() {
        HungWindow t({healthy, hung}, healthy);
        const QByteArray viewer = qgetenv("MORVANTIS_VIEWER");
        const auto restore = qScopeGuard([&] { qputenv("MORVANTIS_VIEWER", viewer); });
        qputenv("MORVANTIS_VIEWER", QFile::encodeName(hung + QStringLiteral("/viewer")));
        int ticks = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(100);
        const Status opened = platform().viewer().open(healthy + QStringLiteral("/sub/found.tmp"));
        QVERIFY(opened);
        QCOMPARE(opened->code, Err::PathFileAccessError);
        QVERIFY2(ticks >= 50, qPrintable(QString::number(ticks)));
    }

    // A removal of files on the hung volume and on another: the window goes
    // on while it waits, the hung file stays with its reason, its volume is
    // named once, and the other files go, those after it too.
    void removalOnTheHungVolumeGoesOnWithTheOthers() {
        HungWindow t({healthy, hung}, healthy);
        const QString before = healthy + QStringLiteral("/sub/before.tmp");
        const QString after = healthy + QStringLiteral("/sub/after.tmp");
        makeOldFile(before);
        makeOldFile(after);
        t.w.addRows({healthyRow(before), hungRow(hung), healthyRow(after)});
        t.w.shell.results().selection().selectAllFromMenu();
        t.w.platform.messages->answers = {int(Answer::Yes)};
        RemovalCommands& removal = t.w.shell.removal();
        QSignalSpy ended(&removal, &RemovalCommands::runEnded);
        int ticks = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(100);

        t.w.main().deleteButton->click();
        QVERIFY(ended.wait(20000));
        QVERIFY2(ticks >= 40, qPrintable(QString::number(ticks)));
        QVERIFY(!QFile::exists(before) && !QFile::exists(after));
        QCOMPARE(t.w.table().rowCount(), 1);
        QCOMPARE(t.w.table().row(1).location, hung);
        const QString notice = t.w.platform.messages->texts().last();
        QCOMPARE(notice.count(hung), 1);
        QVERIFY2(notice.contains(QLatin1String("did not answer")), qPrintable(notice));
        const QString log = t.log();
        QVERIFY(log.contains(QLatin1String("Permanently Deleted  ") + before));
        QVERIFY(log.contains(QLatin1String("Permanently Deleted  ") + after));
        QVERIFY(!log.contains(QLatin1String("stuck.tmp")));
    }

    // Into the trash, without a window: the trash of the hung volume is
    // looked for on the worker, and the healthy volume's file goes.
    void trashRunWithAFileOnTheHungVolumeGoesOn() {
        HungWindow t({healthy, hung}, healthy);
        const QString file = healthy + QStringLiteral("/sub/trashed-too.tmp");
        makeOldFile(file);
        const auto rowOf = [](const RowValues& v) {
            RemovalRow row;
            row.name = v.name;
            row.location = v.location;
            row.identity = v.identity;
            return row;
        };
        QList<RemovalRow> rows{rowOf(hungRow(hung)), rowOf(healthyRow(file))};
        QList<RowFate> fates(rows.size(), RowFate::Kept);
        ActivityLog log;
        QElapsedTimer clock;
        clock.start();
        const RemovalTally tally =
            removeRows(RemovalKind::Recycle, rows, log,
                       [&](qsizetype index, RowFate fate) { fates[index] = fate; });
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(fates, (QList<RowFate>{RowFate::Kept, RowFate::Removed}));
        QCOMPARE(tally.removed, 1);
        QCOMPARE(tally.kept.size(), 1);
        QVERIFY(tally.kept[0].description.contains(hung));
        QVERIFY(QFile::exists(healthy + QStringLiteral("/.Trash-0/files/trashed-too.tmp")));
    }

    // Esc, or closing the window, while the removal waits on the hung volume
    // ends the run at once; the files after the hung one stay.
    void removalOnTheHungVolumeStopsAtOnce_data() {
        QTest::addColumn<bool>("closing");
        QTest::newRow("Esc") << false;
        QTest::newRow("closing the window") << true;
    }
    void removalOnTheHungVolumeStopsAtOnce() {
        QFETCH(bool, closing);
        HungWindow t({healthy, hung}, healthy);
        const QString after = healthy + QStringLiteral("/sub/kept.tmp");
        makeOldFile(after);
        t.w.addRows({hungRow(hung), healthyRow(after)});
        t.w.shell.results().selection().selectAllFromMenu();
        t.w.platform.messages->answers = {int(Answer::Yes)};
        RemovalCommands& removal = t.w.shell.removal();
        QSignalSpy ended(&removal, &RemovalCommands::runEnded);
        t.w.main().deleteButton->click();
        QTest::qWait(500);
        QVERIFY(removal.running());
        QElapsedTimer clock;
        clock.start();
        if (closing)
            t.w.form.close();
        else
            QTest::keyClick(&t.w.form, Qt::Key_Escape);
        if (ended.isEmpty())
            QVERIFY(ended.wait(5000));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(QFile::exists(after));
        QCOMPARE(t.w.table().rowCount(), 2);
    }

    void trashRunOnAHealthyVolumeFinishes() {
        HungWindow t({healthy, hung}, healthy);
        const QString file = healthy + QStringLiteral("/sub/trashed.tmp");
        makeOldFile(file);
        const FileStat seen = *platform().files().stat(file);
        const RemovalOutcome outcome = platform().remover().moveToTrash(file, seen.identity());
        QVERIFY2(!outcome, qPrintable(outcome ? outcome->description : QString()));
        QVERIFY(!QFile::exists(file));
        QVERIFY(QFile::exists(healthy + QStringLiteral("/.Trash-0/files/trashed.tmp")));
    }
};

QTEST_MAIN(TestHungMount)
#include "tst_hungmount.moc"
