// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "core/log/ActivityLog.h"
#include "core/removal/RemovalRun.h"
#include "core/scan/FileRecord.h"
#include "support/FakePlatform.h"
#include "support/RemovalFixtures.h"

using namespace mv;

namespace {

// Runs removals on real files in a temporary directory and checks that disk, messages, log and
// result table agree afterwards. Each test writes files, lists them in an in-memory table, in some
// cases changes the tree behind the table's back, and then calls Delete2, Recycle2 or runRemoval.
// The run reads its rows and reports back through the table's overrides, while questions and
// notices collect in the fake platform's message list. A file must exist before it is listed, and
// the fake platform must be in place before the run starts.
const QString Stamp = QStringLiteral("3/4/98 9:05:07 PM     ");

// The result table and summary as the run sees them.
class FakeTable : public RemovalTarget {
  public:
    struct Row {
        RemovalRow row;
        bool selected = true;
        bool deleted = false;
    };

    // A row for a real file, with the allocated size given.
    void add(const QString& path, qint64 allocated, bool selected = true) {
        // Size and identity are read from the disk now, so the file must exist, and whatever a
        // test does to it later leaves the row as it was listed.
        const QFileInfo info(path);
        RemovalRow row;
        row.name = info.fileName();
        row.location = info.path();
        row.sizeBytes = info.size();
        row.sizeText = KBCellText(row.sizeBytes);
        // The caller gives this figure, so the expected texts do not depend on the block size of
        // the disk: 4096 reads 4 KB and 307200 reads 300 KB.
        row.allocatedBytes = allocated;
        row.allocatedText = KBCellText(allocated);
        row.identity = test::identityOf(path);
        rows.append({row, selected});
        // Unselected rows are counted too, so what remains after a run is those rows plus the
        // files that could not be removed.
        ++listedCount;
        listedAllocated += allocated;
    }

    int rowCount() override { return int(rows.size()); }
    // Row numbers start at 1 and the list at 0, hence r - 1 here, in row() and in markDeleted().
    // The number must lie between 1 and rowCount().
    bool isSelected(int r) override { return rows[r - 1].selected; }
    int selectedCount() override {
        return int(
            std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.selected; }));
    }
    // Gives the first selected row, which is the single one only when selectedCount() is 1. No row
    // has the number 0, so it can stand for no selection.
    int singleSelectionRow() override {
        for (int r = 1; r <= rowCount(); ++r)
            if (isSelected(r))
                return r;
        return 0;
    }
    RemovalRow row(int r) override { return rows[r - 1].row; }
    Status dropListedFile() override {
        --listedCount;
        return {};
    }
    Status dropListedAllocated(qint64 bytes) override {
        listedAllocated -= bytes;
        return {};
    }
    // Sets a flag and leaves the row in place, so row numbers stay valid during the run and
    // deletedNames() can still find the row afterwards.
    void markDeleted(int r) override { rows[r - 1].deleted = true; }
    void compact() override { calls << "compact"; }
    void reconcileSummary() override { calls << "reconcile"; }

    // Names come in grid order, not in the order in which the run marked them.
    QStringList deletedNames() const {
        QStringList names;
        for (const Row& r : rows)
            if (r.deleted)
                names << r.row.name;
        return names;
    }

    QList<Row> rows;
    int listedCount = 0;
    qint64 listedAllocated = 0;
    // Calls in the order they came. Comparing the whole list also shows that none was repeated.
    QStringList calls;
};

// The lone space that closes a block of entries is logged without a time, so it passes through
// unchanged; other entries get the prefix.
QStringList stamped(const QStringList& entries) {
    QStringList lines;
    for (const QString& e : entries)
        lines << (e == " " ? e : Stamp + e);
    return lines;
}

}  // namespace

// The removal runs on real trees: what is logged, counted and marked.
class RemovalRunTest : public QObject {
    Q_OBJECT

  public:
    // QtTest calls this before it creates the application object, so the locale is already set
    // when Qt starts up.
    static void initMain() { qputenv("LC_ALL", "en_US.UTF-8"); }

  private slots:
    // Runs before each test function and each data row, so messages and files of one case cannot
    // reach the next.
    void init() {
        fake.reset(new test::FakePlatform);
        tree.reset(new QTemporaryDir);
        root = tree->path();
    }
    // Releasing the platform here means the old one is gone before init() builds the next;
    // reset(new ...) alone would construct the new one while the old still lived.
    void cleanup() {
        tree.reset();
        fake.reset();
    }

    void oneFileDeleted() {
        const QString file = root + "/temp dir/~DF3A2.TMP";
        test::writeFile(file, QByteArray(100, 'x'));
        FakeTable table;
        table.add(file, 4096);
        ActivityLog log;
        // No answer is queued and the run still goes ahead; a test that wants a refusal queues
        // Answer::No first.
        Delete2(table, log);

        QCOMPARE(fake->messages->shown.size(), 1);
        const MessageRequest& ask = fake->messages->shown[0];
        QCOMPARE(ask.text,
                 QStringLiteral("Are you sure you want to PERMANENTLY Delete '~DF3A2.TMP'?"));
        QCOMPARE(ask.title, QStringLiteral("Confirm File Delete"));
        QCOMPARE(ask.buttons, Buttons::YesNo);
        QCOMPARE(ask.icon, Icon::Exclamation);
        QCOMPARE(ask.defaultButton, 0);
        QVERIFY(!QFile::exists(file));
        // A single file gets no "Total" lines, only the recovered space and the closing space. Its
        // 100 bytes are shown as 1 KB.
        QCOMPARE(log.lines(),
                 stamped({"Permanently Deleted  " + root +
                              "/temp dir/~DF3A2.TMP     Size: 1 KB     Allocated: 4 KB",
                          "Morvantis recovered 4 KB of Allocated disk space.", " "}));
        QCOMPARE(table.deletedNames(), QStringList{"~DF3A2.TMP"});
        QCOMPARE(table.listedCount, 0);
        QCOMPARE(table.listedAllocated, 0);
        QCOMPARE(table.calls, (QStringList{"compact", "reconcile"}));
    }

    void closingEntries_data() {
        // Column names and types must match the QFETCH calls in closingEntries(); a mismatch shows
        // up only at run time.
        QTest::addColumn<bool>("recycle");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("closing");
        // Each file is 1,000 bytes on 307,200 allocated (300 KB).
        QTest::newRow("delete 2") << false << 2
                                  << QStringList{
                                         "Total files permanently Deleted: 2",
                                         "Total Size of files permanently Deleted: 2 KB",
                                         "Morvantis recovered 600 KB of Allocated disk space.",
                                         " "};
        // Five times 307,200 bytes is 1,536,000, or 1,500 KB, which brings in the thousands
        // separator. Five times 1,000 bytes is about 4.9 KB, shown as 5 KB.
        QTest::newRow("delete 5") << false << 5
                                  << QStringList{
                                         "Total files permanently Deleted: 5",
                                         "Total Size of files permanently Deleted: 5 KB",
                                         "Morvantis recovered 1,500 KB of Allocated disk space.",
                                         " "};
        const QString reminder = QStringLiteral(
            "Recovered space will not be available until you empty the Recycle Bin.");
        QTest::newRow("recycle 1")
            << true << 1
            << QStringList{"Morvantis recovered 300 KB of Allocated disk space.", reminder, " "};
        // This text has "size" in lower case where the delete rows have "Size". The comparison is
        // exact, so the two must stay different.
        QTest::newRow("recycle 5")
            << true << 5
            << QStringList{"Total files sent to Recycle Bin: 5",
                           "Total size of files sent to Recycle Bin: 5 KB",
                           "Morvantis recovered 1,500 KB of Allocated disk space.", reminder, " "};
    }
    void closingEntries() {
        QFETCH(bool, recycle);
        QFETCH(int, count);
        QFETCH(QStringList, closing);
        FakeTable table;
        QStringList perFile;
        for (int i = 1; i <= count; ++i) {
            const QString file = root + QStringLiteral("/f%1.tmp").arg(i);
            test::writeFile(file, QByteArray(1000, 'x'));
            // Unselected rows between the selected ones are neither touched nor logged.
            test::writeFile(file + ".keep");
            // With two files the grid is f1.tmp.keep, f1.tmp, f2.tmp.keep, f2.tmp, so the run has
            // to pick rows 2 and 4.
            table.add(file + ".keep", 4096, false);
            table.add(file, 307200);
            perFile << (recycle ? "Sent to Recycle Bin  " : "Permanently Deleted  ") + file +
                           "     Size: 1 KB     Allocated: 300 KB";
        }
        ActivityLog log;
        if (recycle)
            Recycle2(table, log);
        else
            Delete2(table, log);

        QCOMPARE(log.lines(), stamped(perFile + closing));
        QCOMPARE(fake->messages->shown.size(), 1);  // the confirmation alone
        QCOMPARE(table.listedCount, count);         // the unselected rows
        // For five files the total starts at 5 * (4096 + 307200) = 1,556,480 and loses 1,536,000,
        // which leaves 20,480, or 5 * 4096.
        QCOMPARE(table.listedAllocated, qint64(count) * 4096);
        for (int i = 1; i <= count; ++i) {
            const QString file = root + QStringLiteral("/f%1.tmp").arg(i);
            QVERIFY(!QFile::exists(file));
            QVERIFY(QFile::exists(file + ".keep"));
            // Comparing with recycle checks both directions: a recycled file must be in the trash
            // under its own name, a deleted one must not be there.
            QCOMPARE(QFile::exists(qEnvironmentVariable("XDG_DATA_HOME") +
                                   QStringLiteral("/Trash/files/f%1.tmp").arg(i)),
                     recycle);
        }
    }

    // The scanned directory is swapped for a link to a directory without those
    // names: nothing is removed, so nothing may be logged, counted or dropped.
    void directorySwappedForALinkRemovesAndLogsNothing() {
        FakeTable table;
        for (const char* name : {"/scan/a.tmp", "/scan/b.tmp", "/scan/c.tmp"}) {
            test::writeFile(root + name, "listed");
            table.add(root + name, 4096);
        }
        // The rename must come first, since the link below needs the name /scan to be free. The
        // files live on under /moved, where the end of the test reads them.
        QVERIFY(QDir().rename(root + "/scan", root + "/moved"));
        QVERIFY(QDir().mkpath(root + "/empty"));
        QVERIFY(QFile::link(root + "/empty", root + "/scan"));
        ActivityLog log;
        Delete2(table, log);
        // Not even the closing space may be logged when no file was removed.
        QVERIFY(log.lines().isEmpty());
        QVERIFY(table.deletedNames().isEmpty());
        QCOMPARE(table.listedCount, 3);
        // The notice, then the reason of each file.
        const QString notice = fake->messages->texts().last();
        QVERIFY(notice.startsWith(inUseMessage().text +
                                  "\r\rNot removed:\rPath not found: " + root + "/scan"));
        // Each file gets its own reason, even though all three fail because of the same directory.
        QCOMPARE(notice.count("Path not found"), 3);
        for (const char* name : {"/moved/a.tmp", "/moved/b.tmp", "/moved/c.tmp"})
            QCOMPARE(test::readFile(root + name), QByteArray("listed"));
    }

    void confirmationTexts_data() {
        QTest::addColumn<bool>("recycle");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("delete one")
            << false << 1 << "Are you sure you want to PERMANENTLY Delete 'f1.tmp'?";
        QTest::newRow("delete three")
            << false << 3 << "Are you sure you want to PERMANENTLY Delete these 3 items?";
        // The text for one file has two spaces before "to the Recycle Bin", the text for several
        // has one; both are compared exactly.
        QTest::newRow("recycle one")
            << true << 1 << "Are you sure you want to send 'f1.tmp'  to the Recycle Bin?";
        QTest::newRow("recycle three")
            << true << 3 << "Are you sure you want to send these 3 items to the Recycle Bin?";
    }
    void confirmationTexts() {
        QFETCH(bool, recycle);
        QFETCH(int, count);
        QFETCH(QString, text);
        FakeTable table;
        for (int i = 1; i <= count; ++i) {
            const QString file = root + QStringLiteral("/f%1.tmp").arg(i);
            test::writeFile(file);
            table.add(file, 4096);
        }
        // Has to be queued before the run, because the question is asked and answered inside
        // runRemoval().
        fake->messages->answers << Answer::No;
        ActivityLog log;
        runRemoval(recycle ? RemovalKind::Recycle : RemovalKind::Delete, table, log);
        QCOMPARE(fake->messages->texts(), QStringList{text});
        // Answered No: nothing touched, nothing logged, the summary reconciled.
        QVERIFY(QFile::exists(root + "/f1.tmp"));
        QVERIFY(log.lines().isEmpty());
        // A refusal reconciles the summary but does not compact the table. Without any selection
        // neither call is made.
        QCOMPARE(table.calls, QStringList{"reconcile"});
        QCOMPARE(table.deletedNames(), QStringList());
    }

    void noSelectionAsksNothing() {
        const QString file = root + "/a.tmp";
        test::writeFile(file);
        FakeTable table;
        table.add(file, 4096, false);
        ActivityLog log;
        Delete2(table, log);
        QCOMPARE(fake->messages->texts(),
                 QStringList{"You must first make a selection before using this function."});
        QCOMPARE(fake->messages->shown[0].icon, Icon::Critical);
        QVERIFY(QFile::exists(file));
        QVERIFY(table.calls.isEmpty());
    }

    // A file renamed away before its turn leaves the grid and the listed
    // totals, but is neither logged nor counted; a file that stays is kept
    // listed and named with its reason.
    void onlyFilesReallyRemovedAreCounted() {
        const QString kept = root + "/locked/locked.tmp";
        const QString vanished = root + "/vanished.tmp";
        const QString normal = root + "/normal.tmp";
        for (const QString& f : {kept, vanished, normal})
            test::writeFile(f);
        FakeTable table;
        // The file that stays is listed between the other two, so the run must carry on after a
        // failure to reach the last row.
        table.add(normal, 4096);
        table.add(kept, 4096);
        // The different size tells the figures apart: the listed total falls from 16,384 by 4,096
        // and 8,192 to 4,096, while the log reports only 4 KB recovered.
        table.add(vanished, 8192);
        QVERIFY(QFile::rename(vanished, root + "/elsewhere.tmp"));
        // Made after the files are written, and kept as a named local so that it lives through the
        // run and the checks.
        test::FrozenDirectory frozen(root + "/locked");
        if (!frozen.ok())
            QSKIP("the directory cannot be frozen here");
        ActivityLog log;
        Delete2(table, log);

        QCOMPARE(fake->messages->shown.size(), 2);
        const MessageRequest& inUse = fake->messages->shown[1];
        QVERIFY(inUse.text.startsWith(inUseMessage().text +
                                      "\r\rNot removed:\rPermission denied: " + kept +
                                      " (Operation not permitted)"));
        QCOMPARE(inUse.icon, Icon::Information);
        QVERIFY(QFile::exists(kept));
        QCOMPARE(table.deletedNames(), (QStringList{"normal.tmp", "vanished.tmp"}));
        QCOMPARE(table.listedCount, 1);
        QCOMPARE(table.listedAllocated, 4096);
        // Three rows were selected but one file was really removed, so the log closes in the
        // single-file form without totals.
        QCOMPARE(log.lines(),
                 stamped({"Permanently Deleted  " + normal + "     Size: 1 KB     Allocated: 4 KB",
                          "Morvantis recovered 4 KB of Allocated disk space.", " "}));
        QCOMPARE(test::readFile(fake->pathInProgramDir("errorlg.txt"))
                     .count("DESCRIPTION - Permission denied: " + kept.toUtf8()),
                 1);
    }

    void nothingRemovedLogsNothing() {
        const QString file = root + "/locked/locked.tmp";
        test::writeFile(file);
        FakeTable table;
        table.add(file, 4096);
        test::FrozenDirectory frozen(root + "/locked");
        if (!frozen.ok())
            QSKIP("the directory cannot be frozen here");
        ActivityLog log;
        Recycle2(table, log);
        QCOMPARE(fake->messages->shown.size(), 2);
        QVERIFY(log.lines().isEmpty());
        QCOMPARE(table.deletedNames(), QStringList());
        // Once the question is answered Yes the table is compacted even if no file could be
        // removed, unlike after a No.
        QCOMPARE(table.calls, (QStringList{"compact", "reconcile"}));
    }

    void readOnlyDirectoryKeepsItsFiles() {
        // Root is not bound by directory permissions, so the file would be deleted and the test
        // would prove nothing.
        if (::geteuid() == 0)
            QSKIP("root writes into read-only directories");
        const QString file = root + "/ro/a.tmp";
        test::writeFile(file);
        FakeTable table;
        table.add(file, 4096);
        // Deleting a file needs write permission on its directory, not on the file itself, so that
        // is what is taken away.
        QFile::setPermissions(root + "/ro", QFile::ReadOwner | QFile::ExeOwner);
        ActivityLog log;
        Delete2(table, log);
        // Restored before the checks, because a failing QVERIFY leaves the function at once and
        // the temporary directory could then not be cleaned up.
        QFile::setPermissions(root + "/ro", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(QFile::exists(file));
        QVERIFY(log.lines().isEmpty());
        QCOMPARE(fake->messages->shown.size(), 2);
    }

    void directorySwappedForLinkTouchesNothingOutside_data() {
        QTest::addColumn<bool>("recycle");
        QTest::newRow("delete") << false;
        QTest::newRow("recycle") << true;
    }
    void directorySwappedForLinkTouchesNothingOutside() {
        QFETCH(bool, recycle);
        const QString file = root + "/scan/sub/a.tmp";
        test::writeFile(file, "listed");
        FakeTable table;
        table.add(file, 4096);
        // After the scan the directory moves out of the tree and a link takes its place.
        QVERIFY(QDir().rename(root + "/scan/sub", root + "/outside"));
        // Here the link leads to the very file that was listed, so the old path still opens it
        // with the same content. The run must refuse because of the link in the path.
        QVERIFY(QFile::link(root + "/outside", root + "/scan/sub"));
        ActivityLog log;
        runRemoval(recycle ? RemovalKind::Recycle : RemovalKind::Delete, table, log);
        QCOMPARE(test::readFile(root + "/outside/a.tmp"), QByteArray("listed"));
        QVERIFY(QFileInfo(root + "/scan/sub").isSymLink());
        QVERIFY(log.lines().isEmpty());
        QCOMPARE(table.deletedNames(), QStringList());
        // The trash directory may never have been created, which counts as empty here.
        QVERIFY(!QDir(qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files").exists() ||
                QDir(qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files").isEmpty());
    }

  private:
    // Declared before tree, so that if cleanup() has not run the directory still goes first, in
    // the same order as there.
    std::unique_ptr<test::FakePlatform> fake;
    std::unique_ptr<QTemporaryDir> tree;
    QString root;
};

// Starts a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(RemovalRunTest)
#include "tst_removalrun.moc"
