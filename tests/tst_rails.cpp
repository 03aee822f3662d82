// SPDX-License-Identifier: GPL-3.0-or-later

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <memory>

#include "core/log/ActivityLog.h"
#include "core/removal/RemovalRun.h"
#include "core/results/ResultTable.h"
#include "core/scan/AgeFilter.h"
#include "core/scan/RestrictionTest.h"
#include "core/scan/ScanEngine.h"
#include "core/scan/ScanTexts.h"
#include "core/shell/SettingsModel.h"
#include "support/FakePlatform.h"
#include "support/RemovalFixtures.h"

using namespace mv;
using test::writeFile;

namespace {

// The first bytes of an ELF file of the given type (4 = core dump, 2 =
// executable), little-endian, 64-bit, padded to a header's length.
QByteArray elfHeader(quint8 type) {
    // The magic number, then 64-bit, little-endian, version 1.
    QByteArray header("\x7f\x45\x4c\x46\x02\x01\x01", 7);
    // The identification part of an ELF header is 16 bytes long, so the two bytes of the type land
    // at offset 16, low byte first, and the machine at offset 18.
    header.resize(16, '\0');
    header += char(type);
    header += '\0';
    // The length is given because the second byte is zero: without it the constructor would stop
    // there and every later field would move up by one byte.
    header += QByteArray("\x3e\x00", 2);  // x86-64
    header.resize(64, '\0');
    return header;
}

// A Unix socket bound at path, as a program leaves one behind.
void makeSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    // The strict comparison leaves room for a closing zero byte, which the zeroed address already
    // holds behind the copied path. A temporary directory with a very long path fails here instead
    // of being cut short.
    QVERIFY(size_t(native.size()) < sizeof address.sun_path);
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    // Binding alone creates the socket file, so no listen() is needed, and closing the descriptor
    // does not remove it from the directory.
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// A child process that holds path open (as its standard input) while it lives.
std::unique_ptr<QProcess> holdOpen(const QString& path) {
    // The caller owns the child and must keep the pointer for as long as the file has to be held
    // open; destroying the QProcess ends the process. The result is null when the child could not
    // be started.
    auto child = std::make_unique<QProcess>();
    child->setStandardInputFile(path);
    child->start(QStringLiteral("sleep"), {QStringLiteral("60")});
    if (!child->waitForStarted())
        return nullptr;
    return child;
}

struct Scan {
    QStringList names;  // the accepted files, as paths below the root
    ScanTotals totals;
};

// A Complete Scan of root alone for the patterns, age filter off, with .sys
// restricted.
Scan scan(const QString& root, const QStringList& patterns) {
    QString extensions = QStringLiteral(".sys");
    SettingsFlags flags;
    RestrictionTest restriction{extensions, flags};
    restriction.parseUserExtensions();
    SettingsModel settings;
    AgeFilter age{settings};
    age.setOption(AgeOption::Disabled);
    ScanPlan plan;
    plan.roots = {root};
    plan.rootsAreVolumes = false;
    plan.patterns = patterns;
    plan.age = age.rule();
    plan.restriction = restriction.rule();
    ResultTable table;
    Scan result;
    // The engine fills the table with the accepted files and counts into result.totals directly,
    // so result is declared before it.
    ScanEngine engine(plan, table, result.totals);
    engine.run();
    // Rows of the table count from 1, so the loop runs up to and including rowCount().
    for (int r = 1; r <= table.rowCount(); ++r) {
        const QString dir = table.plainText(r, Column::Location);
        // A file core listed in the directory crash below the root becomes "crash/core", which
        // keeps the random name of the temporary directory out of the expected lists.
        result.names << QDir(root).relativeFilePath(dir + QLatin1Char('/') +
                                                    table.plainText(r, Column::FileName));
    }
    // Sorted so that the tests do not depend on the order in which the directories are read.
    result.names.sort();
    return result;
}

// Builds a removal row without a scan. The identity is that of the file at the moment of the call,
// so a test must call this before it changes anything the removal is meant to notice.
RemovalRow rowFor(const QString& path) {
    RemovalRow row;
    const QFileInfo info(path);
    row.location = info.absolutePath();
    row.name = info.fileName();
    row.identity = test::identityOf(path);
    return row;
}

}  // namespace

// Each test builds real files in a temporary directory, among them some that must be left alone,
// and checks which are offered or removed. The scan tests check a rail three times: by the
// accepted names, by its own counter in the totals and by the closing line that reports that
// counter.
class RailsTest : public QObject {
    Q_OBJECT

  private slots:
    void linksFifosAndSocketsAreNotOffered() {
        test::FakePlatform p;
        QTemporaryDir t;
        const QString root = t.path();
        // Does not match *.tmp, so it adds neither a name nor a skip; only the link to it is
        // tested.
        writeFile(root + "/target.dat", "the data a link leads to");
        writeFile(root + "/plain.tmp");
        QVERIFY(QFile::link(root + "/target.dat", root + "/link.tmp"));
        QVERIFY(QFile::link(root + "/nowhere", root + "/dangling.tmp"));
        QCOMPARE(::mkfifo(QFile::encodeName(root + "/fifo.tmp").constData(), 0600), 0);
        makeSocket(root + "/socket.tmp");

        const Scan s = scan(root, {"*.tmp"});
        QCOMPARE(s.names, QStringList{"plain.tmp"});
        // The four are the link to a real file, the dangling link, the FIFO and the socket. A link
        // counts as not regular even when its target is a regular file.
        QCOMPARE(s.totals.skipped.notRegular, 4);
        QVERIFY(scanClosingLines(false, s.totals, 0)
                    .contains(QStringLiteral("Files skipped (not a regular file): 4")));
    }

    void aFileHeldOpenIsNotOffered() {
        test::FakePlatform p;
        QTemporaryDir t;
        writeFile(t.path() + "/held.tmp", "a download in progress");
        writeFile(t.path() + "/free.tmp");
        const auto child = holdOpen(t.path() + "/held.tmp");
        QVERIFY(child);

        const Scan s = scan(t.path(), {"*.tmp"});
        QCOMPARE(s.names, QStringList{"free.tmp"});
        QCOMPARE(s.totals.skipped.heldOpen, 1);
        QVERIFY(scanClosingLines(false, s.totals, 0)
                    .contains(QStringLiteral("Files skipped (held open by a program): 1")));
        // Reached only when the checks above pass; a failed one returns from the slot at once, and
        // the destructor of the QProcess then ends the child.
        child->kill();
        child->waitForFinished();
    }

    // The check is made again just before the removal: a file opened since the
    // scan stays, and the run counts it as not removed.
    void aFileOpenedAfterTheScanIsNotRemoved_data() {
        QTest::addColumn<bool>("trash");
        QTest::newRow("delete") << false;
        QTest::newRow("trash") << true;
    }
    void aFileOpenedAfterTheScanIsNotRemoved() {
        QFETCH(bool, trash);
        test::FakePlatform p;
        QTemporaryDir t;
        const QString held = t.path() + "/held.tmp";
        const QString free = t.path() + "/free.tmp";
        writeFile(held, "opened after the scan");
        writeFile(free);
        // Both rows are made before the child opens the file, which gives the order scan, open,
        // removal.
        const QList<RemovalRow> rows{rowFor(held), rowFor(free)};
        const auto child = holdOpen(held);
        QVERIFY(child);

        ActivityLog log;
        // One slot for each row, written by index, so the comparison below shows which row met
        // which fate.
        QList<RowFate> fates(rows.size());
        const RemovalTally tally =
            removeRows(trash ? RemovalKind::Recycle : RemovalKind::Delete, rows, log,
                       [&](qsizetype index, RowFate fate) { fates[index] = fate; });
        QCOMPARE(fates, (QList<RowFate>{RowFate::Kept, RowFate::Removed}));
        QCOMPARE(tally.kept.size(), 1);
        QVERIFY(tally.kept[0].description.contains(QStringLiteral("held open by a program")));
        QVERIFY(QFile::exists(held));
        QVERIFY(!QFile::exists(free));
        QCOMPARE(tally.removed, 1);
        child->kill();
        child->waitForFinished();
    }

    // A listed file that has gone, whose number a new file now has that a
    // program holds open (a file system reuses freed numbers): the new file is
    // not the listed one, so the row leaves the grid as gone, not as held.
    void aVanishedFileIsNotHeldOpenByANewFileOfItsNumber() {
        test::FakePlatform p;
        QTemporaryDir t;
        const QString held = t.path() + "/new.tmp";
        writeFile(held, "a new file under a freed number");
        // Starts from the identity of the new file to get its inode number, then changes the name
        // to one that does not exist, the size by one byte and both times by one second. Only the
        // number still agrees with the file the child holds.
        RemovalRow vanished = rowFor(held);
        vanished.name = QStringLiteral("vanished.tmp");
        vanished.identity.size += 1;
        vanished.identity.modifiedNs -= 1000000000;
        vanished.identity.changedNs -= 1000000000;
        const auto child = holdOpen(held);
        QVERIFY(child);

        ActivityLog log;
        // Starts as Kept, so that Vanished can only have come from the callback.
        RowFate fate = RowFate::Kept;
        const RemovalTally tally = removeRows(RemovalKind::Delete, {vanished}, log,
                                              [&](qsizetype, RowFate f) { fate = f; });
        QCOMPARE(fate, RowFate::Vanished);
        QVERIFY(tally.kept.isEmpty());
        QVERIFY(QFile::exists(held));
        child->kill();
        child->waitForFinished();
    }

    void aFileOfAnotherUserIsNotOffered() {
        if (::geteuid() != 0)
            QSKIP("only root can give a file to another user");
        test::FakePlatform p;
        QTemporaryDir t;
        writeFile(t.path() + "/mine.tmp");
        writeFile(t.path() + "/theirs.tmp");
        QCOMPARE(::chown(QFile::encodeName(t.path() + "/theirs.tmp").constData(), 65534, 65534), 0);

        const Scan s = scan(t.path(), {"*.tmp"});
        QCOMPARE(s.names, QStringList{"mine.tmp"});
        QCOMPARE(s.totals.skipped.otherUser, 1);
        QVERIFY(scanClosingLines(false, s.totals, 0)
                    .contains(QStringLiteral("Files skipped (owned by another user): 1")));
    }

    void coreOnlyWhenItIsACoreDump() {
        test::FakePlatform p;
        QTemporaryDir t;
        const QString root = t.path();
        writeFile(root + "/crash/core", elfHeader(4) + QByteArray(4096, 'm'));
        writeFile(root + "/crash/core.4711", elfHeader(4));
        writeFile(root + "/src/core.c", "int main(void) { return 0; }\n");
        writeFile(root + "/src/core.h", "#pragma once\n");
        writeFile(root + "/src/core.py", "print('core')\n");
        writeFile(root + "/bin/core", elfHeader(2));  // a program named core
        writeFile(root + "/bin/CORE.sh", "#!/bin/sh\n");
        writeFile(root + "/empty/core");

        const Scan s = scan(root, {"core", "core.*"});
        QCOMPARE(s.names, (QStringList{"crash/core", "crash/core.4711"}));
        // The six are core.c, core.h, core.py, the executable bin/core, bin/CORE.sh and
        // empty/core. That CORE.sh is among them shows that the patterns match without regard to
        // case.
        QCOMPARE(s.totals.skipped.notCoreDump, 6);
        QVERIFY(scanClosingLines(false, s.totals, 0)
                    .contains(QStringLiteral("Files skipped (named core but no core dump): 6")));
    }

    void versionControlAndKeyStoresAreNotEntered() {
        test::FakePlatform p;
        QTemporaryDir t;
        const QString root = t.path();
        writeFile(root + "/project/notes.tmp");
        writeFile(root + "/project/.git/index.tmp");
        writeFile(root + "/project/.git/objects/pack/tmp_pack.tmp");
        writeFile(root + "/project/sub/.svn/entries.tmp");
        writeFile(root + "/project/.hg/x.tmp");
        writeFile(root + "/project/.bzr/x.tmp");
        writeFile(root + "/.ssh/id_ed25519.tmp");
        writeFile(root + "/.gnupg/pubring.kbx.tmp");
        writeFile(root + "/.password-store/mail.gpg.tmp");
        writeFile(root + "/.local/share/keyrings/login.keyring.tmp");
        writeFile(root + "/Mixed/.Git/x.tmp");  // a volume that ignores case
        // This and the next are near misses: .github and git resemble a barred name but are
        // entered, so the names are compared whole.
        writeFile(root + "/.github/workflow.tmp");
        writeFile(root + "/git/x.tmp");

        const Scan s = scan(root, {"*.tmp"});
        QCOMPARE(s.names, (QStringList{".github/workflow.tmp", "git/x.tmp", "project/notes.tmp"}));
        // Directories are counted, not files: project/.git counts once although it holds two
        // matching files, one of them deeper down. With .svn, .hg, .bzr, .ssh, .gnupg,
        // .password-store, keyrings and .Git that makes nine.
        QCOMPARE(s.totals.skipped.privateDirectories, 9);
        QVERIFY(scanClosingLines(false, s.totals, 0)
                    .contains(QStringLiteral(
                        "Directories not entered (version control or key store): 9")));
    }

    void noRailNoLine() {
        ScanTotals totals;
        totals.FilesFound = 1;
        // With no skip counted, the closing text has five lines; a rail that reported a count of
        // zero would add to them.
        QCOMPARE(scanClosingLines(false, totals, 0, 2).size(), 5);
    }
};

QTEST_MAIN(RailsTest)
#include "tst_rails.moc"
