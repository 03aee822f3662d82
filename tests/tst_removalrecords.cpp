// SPDX-License-Identifier: GPL-3.0-or-later

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdio>

#include "core/log/ActivityLog.h"
#include "core/platform/linux/LinuxRemover.h"
#include "core/removal/RemovalRun.h"
#include "core/results/FileEntry.h"
#include "support/FakePlatform.h"
#include "support/RemovalFixtures.h"
#include "support/WriteFaults.h"

using namespace mv;

namespace {

// Every listed row selected.
class ListedRows : public RemovalTarget {
  public:
    void add(const QString& path, qint64 allocated = 4096) {
        RemovalRow row;
        row.name = path.section('/', -1);
        row.location = path.section('/', 0, -2);
        row.sizeBytes = QFileInfo(path).size();
        row.sizeText = KBCellText(row.sizeBytes);
        row.allocatedBytes = allocated;
        row.allocatedText = KBCellText(allocated);
        row.identity = test::identityOf(path);
        rows << row;
    }
    int rowCount() override { return int(rows.size()); }
    bool isSelected(int) override { return true; }
    int selectedCount() override { return int(rows.size()); }
    int singleSelectionRow() override { return 1; }
    RemovalRow row(int r) override { return rows[r - 1]; }
    Status dropListedFile() override { return {}; }
    Status dropListedAllocated(qint64) override { return {}; }
    void markDeleted(int r) override { marked << r; }
    void compact() override {}
    void reconcileSummary() override {}

    QList<RemovalRow> rows;
    QList<int> marked;
};

// The files of dir as rows, in name order.
QList<RemovalRow> rowsOf(const QString& dir) {
    ListedRows listed;
    for (const QString& name : QDir(dir).entryList(QDir::Files, QDir::Name))
        listed.add(dir + '/' + name);
    return listed.rows;
}

QString removedPrefix(RemovalKind kind) {
    return kind == RemovalKind::Delete ? "Permanently Deleted  " : "Sent to Recycle Bin  ";
}

// The child of the killed-run test: removes every file of the tree it is
// given, printing the number done after each, until it is killed.
int removeAsChild() {
    test::FakePlatform fake;
    fake.environment->programDirValue = qEnvironmentVariable("REMOVAL_CHILD_PROGRAM");
    qputenv("XDG_DATA_HOME", qgetenv("REMOVAL_CHILD_DATA"));
    const RemovalKind kind =
        qgetenv("REMOVAL_CHILD_KIND") == "trash" ? RemovalKind::Recycle : RemovalKind::Delete;
    ActivityLog log;
    removeRows(kind, rowsOf(qEnvironmentVariable("REMOVAL_CHILD_TREE")), log,
               [](qsizetype index, RowFate) {
                   std::printf("%lld\n", static_cast<long long>(index + 1));
                   std::fflush(stdout);
               });
    return 0;
}

// Runs body as the user nobody when this process is root (who reads any
// file), in a child process; true when body returned true.
template <class Body>
bool asOrdinaryUser(Body body) {
    if (::geteuid() != 0)
        return body();
    const pid_t child = ::fork();
    if (child == 0) {
        const bool ok = ::setgid(65534) == 0 && ::setuid(65534) == 0 && body();
        std::_Exit(ok ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

}  // namespace

// What a removal run records and reports, on real volumes: the log names
// every file it removed and none it did not, also when the run is killed;
// a file that is not the listed one any more stays; reasons are the system's.
class RemovalRecordsTest : public QObject {
    Q_OBJECT

  public:
    static void initMain() {
        if (qEnvironmentVariableIsSet("REMOVAL_CHILD_TREE"))
            std::_Exit(removeAsChild());
        qputenv("LC_ALL", "C.UTF-8");
    }

  private slots:
    void killedRunLeavesAnEntryForEveryRemovedFile_data() {
        QTest::addColumn<bool>("toTrash");
        QTest::newRow("delete") << false;
        QTest::newRow("trash") << true;
    }
    void killedRunLeavesAnEntryForEveryRemovedFile() {
        QFETCH(bool, toTrash);
        constexpr int Files = 10000;
        constexpr int KillAfter = 700;  // beyond the first batch
        QTemporaryDir work;
        const QString tree = work.path() + "/tree";
        const QString program = work.path() + "/program/";
        const QString trash = work.path() + "/data/Trash";
        QVERIFY(QDir().mkpath(program));
        for (int i = 0; i < Files; ++i)
            test::writeFile(tree + QStringLiteral("/f%1.tmp").arg(i, 5, 10, QLatin1Char('0')));
        // Another program's leftover, which no sweep of ours may take.
        test::writeFile(trash + "/info/foreign.tmp.trashinfo", "[Trash Info]\n");

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("REMOVAL_CHILD_TREE", tree);
        env.insert("REMOVAL_CHILD_KIND", toTrash ? "trash" : "delete");
        env.insert("REMOVAL_CHILD_PROGRAM", program);
        env.insert("REMOVAL_CHILD_DATA", work.path() + "/data");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        int done = 0;
        while (done < KillAfter) {
            if (!child.canReadLine())
                QVERIFY2(child.waitForReadyRead(30000), child.readAllStandardError().constData());
            while (child.canReadLine())
                done = child.readLine().trimmed().toInt();
        }
        child.kill();
        QVERIFY(child.waitForFinished(30000));

        QStringList gone;
        for (int i = 0; i < Files; ++i) {
            const QString file = tree + QStringLiteral("/f%1.tmp").arg(i, 5, 10, QLatin1Char('0'));
            if (!QFile::exists(file))
                gone << file;
        }
        QVERIFY(gone.size() >= KillAfter);
        QVERIFY2(gone.size() < Files, "the run ended before it was killed");
        const RemovalKind kind = toTrash ? RemovalKind::Recycle : RemovalKind::Delete;
        const QStringList entries = QString::fromUtf8(test::readFile(program + "mrvntslg.txt"))
                                        .split("\r\n")
                                        .filter(removedPrefix(kind));
        QSet<QString> logged;
        for (const QString& entry : entries)
            logged.insert(entry.section(removedPrefix(kind), 1).section("     Size: ", 0, 0));
        for (const QString& file : gone)
            QVERIFY2(logged.contains(file), qPrintable(file + " was removed but not logged"));
        // At most the file in hand when the kill came is logged but still there.
        QVERIFY(entries.size() <= gone.size() + 1);
        if (!toTrash)
            return;

        // No file in the trash without its .trashinfo; the claims of the
        // killed run's last batch may be left over ...
        const QStringList trashed = QDir(trash + "/files").entryList(QDir::Files);
        QCOMPARE(trashed.size(), gone.size());
        for (const QString& name : trashed)
            QVERIFY(QFile::exists(trash + "/info/" + name + ".trashinfo"));
        // ... until the next run on that trash sweeps them.
        test::ScopedEnv data("XDG_DATA_HOME", QFile::encodeName(work.path() + "/data"));
        const QString next = work.path() + "/next.tmp";
        test::writeFile(next);
        VERIFY_OK(LinuxRemover().moveToTrash(next, test::identityOf(next)));
        QStringList infos = QDir(trash + "/info").entryList(QDir::Files);
        QVERIFY(infos.removeOne("foreign.tmp.trashinfo"));
        QCOMPARE(infos.size(), trashed.size() + 1);
        QCOMPARE(QDir(trash).entryList({"*.claims"}, QDir::Files | QDir::Hidden), QStringList());
    }

    // The listed files are removed and written anew after the scan, as an
    // editor saving its backup does; the file system may give each new file
    // the number of the one just freed. None of them may go.
    void listedFileReplacedByANewOneStays_data() {
        QTest::addColumn<bool>("toTrash");
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("delete, new file") << false << false;
        QTest::newRow("trash, new file") << true << false;
        QTest::newRow("delete, rewritten in place") << false << true;
    }
    void listedFileReplacedByANewOneStays() {
        QFETCH(bool, toTrash);
        QFETCH(bool, inPlace);
        test::FakePlatform fake;
        QTemporaryDir work;
        ListedRows listed;
        for (int i = 0; i < 20; ++i) {
            const QString file = work.path() + QStringLiteral("/f%1.tmp").arg(i);
            test::writeFile(file, "listed");
            listed.add(file);
        }
        // Past the granularity of the file system's clock.
        QThread::msleep(30);
        int sameNumber = 0;
        for (const RemovalRow& row : listed.rows) {
            if (!inPlace)
                QVERIFY(QFile::remove(row.path()));
            test::writeFile(row.path(), "LISTED");
            sameNumber += test::identityOf(row.path()).inode == row.identity.inode;
        }
        if (sameNumber == 0)
            qWarning("no inode number was given again here: the test shows less");
        ActivityLog log;
        runRemoval(toTrash ? RemovalKind::Recycle : RemovalKind::Delete, listed, log);
        for (const RemovalRow& row : listed.rows)
            QCOMPARE(test::readFile(row.path()), QByteArray("LISTED"));
        QVERIFY(listed.marked.isEmpty());
        QVERIFY(log.lines().isEmpty());
        QVERIFY(fake.messages->texts().last().contains("The file has changed since the scan: " +
                                                       listed.rows[0].path()));
    }

    // The space of a hard-linked file is recovered only when its last link
    // goes: a and b are one file, c has another link that stays.
    void hardLinksRecoverSpaceOnlyWithTheLastLink() {
        test::FakePlatform fake;
        QTemporaryDir work;
        const QString a = work.path() + "/a.tmp", b = work.path() + "/b.tmp",
                      c = work.path() + "/c.tmp";
        test::writeFile(a);
        test::writeFile(c);
        QVERIFY(::link(QFile::encodeName(a).constData(), QFile::encodeName(b).constData()) == 0);
        QVERIFY(::link(QFile::encodeName(c).constData(),
                       QFile::encodeName(work.path() + "/kept.bak").constData()) == 0);
        ListedRows listed;
        listed.add(a, 4096);
        listed.add(b, 4096);
        listed.add(c, 8192);
        ActivityLog log;
        Delete2(listed, log);
        for (const QString& file : {a, b, c})
            QVERIFY(!QFile::exists(file));
        QCOMPARE(listed.marked, (QList<int>{1, 2, 3}));
        QCOMPARE(log.lines().filter("     Total files permanently Deleted: 3").size(), 1);
        QCOMPARE(
            log.lines().filter("     Morvantis recovered 4 KB of Allocated disk space.").size(), 1);
    }

    // A log the user may write but not read: the program cannot load its
    // lines, so it must not write them over; entries are still appended.
    void unreadableLogSurvivesARun() {
        test::FakePlatform fake;
        const QString path = ActivityLog::filePath();
        QByteArray hundred;
        for (int i = 0; i < 100; ++i)
            hundred += "3/4/98 9:05:07 PM     line " + QByteArray::number(i) + "\r\n";
        test::writeFile(path, hundred);
        QVERIFY(::chmod(QFile::encodeName(fake.programDir()).constData(), 0777) == 0);
        QVERIFY(::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0 ||
                ::geteuid() != 0);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0200) == 0);
        QVERIFY(asOrdinaryUser([] {
            ActivityLog log;
            log.LoadLog();
            log.MakeLogEntry("Permanently Deleted  /t/a.tmp");
            log.SaveLog();  // as at File > Exit
            return true;
        }));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0600) == 0);
        const QByteArray after = test::readFile(path);
        QVERIFY(after.startsWith(hundred));
        QVERIFY(after.endsWith("     Permanently Deleted  /t/a.tmp\r\n"));
    }

    // The notice and the error log name the system's reason.
    void reasonsAreTheSystems_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only volume") << "read-only"
                                          << "(Read-only file system)";
        QTest::newRow("full volume, to the trash") << "full"
                                                   << "(No space left on device)";
        QTest::newRow("immutable directory") << "immutable"
                                             << "(Operation not permitted)";
    }
    void reasonsAreTheSystems() {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        test::FakePlatform fake;
        QTemporaryDir work;
        const QString file = work.path() + "/volume/a.tmp";
        QVERIFY(QDir().mkpath(work.path() + "/volume"));
        std::unique_ptr<test::SmallVolume> volume;
        std::unique_ptr<test::FrozenDirectory> frozen;
        if (fault != "immutable") {
            volume = std::make_unique<test::SmallVolume>(work.path() + "/volume");
            if (!volume->mounted())
                QSKIP(qPrintable(volume->whyNot()));
        }
        test::writeFile(file);
        ListedRows listed;
        listed.add(file);
        if (fault == "read-only" && !volume->makeReadOnly())
            QSKIP("the volume cannot be made read-only");
        if (fault == "full")
            volume->fill();
        if (fault == "immutable") {
            frozen = std::make_unique<test::FrozenDirectory>(work.path() + "/volume");
            if (!frozen->ok())
                QSKIP("the directory cannot be frozen here");
        }
        ActivityLog log;
        runRemoval(fault == "full" ? RemovalKind::Recycle : RemovalKind::Delete, listed, log);
        QVERIFY(QFile::exists(file));
        const QString notice = fake.messages->texts().last();
        QVERIFY2(notice.contains(reason), qPrintable(notice));
        QVERIFY(test::readFile(fake.pathInProgramDir("errorlg.txt")).contains(reason.toUtf8()));
    }

    // A low descriptor limit makes smaller batches, never failures.
    void fewDescriptorsFailNoFile() {
        test::FakePlatform fake;
        QTemporaryDir work;
        ListedRows listed;
        for (int i = 0; i < 600; ++i) {
            const QString file = work.path() + QStringLiteral("/d%1/a.tmp").arg(i);
            test::writeFile(file);
            listed.add(file);
        }
        rlimit saved{};
        ::getrlimit(RLIMIT_NOFILE, &saved);
        rlimit low = saved;
        low.rlim_cur = 100;
        QVERIFY(::setrlimit(RLIMIT_NOFILE, &low) == 0);
        ActivityLog log;
        Recycle2(listed, log);
        ::setrlimit(RLIMIT_NOFILE, &saved);
        QCOMPARE(listed.marked.size(), 600);
        QCOMPARE(fake.messages->shown.size(), 1);  // the confirmation only
        QCOMPARE(QDir(qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files")
                     .entryList(QDir::Files)
                     .size(),
                 600);
    }
};

QTEST_GUILESS_MAIN(RemovalRecordsTest)
#include "tst_removalrecords.moc"
