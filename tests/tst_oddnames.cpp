// SPDX-License-Identifier: GPL-3.0-or-later

#include <sys/stat.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "core/log/ActivityLog.h"
#include "core/platform/NativePath.h"
#include "core/removal/RemovalRun.h"
#include "core/removal/TableRemovalTarget.h"
#include "core/results/Results.h"
#include "core/scan/AgeFilter.h"
#include "core/scan/FileRecord.h"
#include "core/scan/RestrictionTest.h"
#include "core/scan/ScanEngine.h"
#include "support/FakePlatform.h"
#include "support/PlainScan.h"
#include "support/RemovalFixtures.h"
#include "support/TrashReaders.h"

using namespace mv;

namespace {

// File names as the file system holds them: not valid UTF-8, line breaks,
// a tab, a leading dash, trailing blanks.
const QList<QByteArray> OddNames{"bad\xff.tmp",    "dir\xfe/in.tmp", "new\nline.tmp",
                                 "carriage\r.tmp", "tab\there.tmp",  "-rf.tmp",
                                 "blanks.tmp  ",   "back\\slash.tmp"};

bool present(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

void writeNative(const QByteArray& path, const QByteArray& content) {
    test::writeFile(fromNativePath(path), content);
}

QByteArray readNative(const QByteArray& path) {
    return test::readFile(fromNativePath(path));
}

}  // namespace

// Real files with awkward names, found by a scan and removed by the removal
// runs: the bytes of each name reach every system call unchanged, and a file
// that stays is neither logged nor counted.
class OddNamesTest : public QObject {
    Q_OBJECT

  private slots:
    void removedFilesAreReallyGone_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("delete") << "delete";
        QTest::newRow("trash, restored by gio") << "gio";
        QTest::newRow("trash, restored by trash-restore") << "trash-restore";
    }
    void removedFilesAreReallyGone() {
        QFETCH(QString, mode);
        test::FakePlatform p;
        QTemporaryDir tree;
        const QByteArray root = toNativePath(tree.path());
        for (const QByteArray& name : OddNames)
            writeNative(root + '/' + name, name);
        // One file that cannot be removed: its directory is frozen.
        writeNative(root + "/stuck/kept.tmp", "kept");
        test::FrozenDirectory frozen(fromNativePath(root + "/stuck"));
        if (!frozen.ok())
            QSKIP("the directory cannot be frozen here");

        Results results;
        plainScan(fromNativePath(root), QStringLiteral(";*.tmp*"), results.table());
        QCOMPARE(results.table().rowCount(), OddNames.size() + 1);
        results.selection().selectAllFromMenu();
        ActivityLog log;
        RemovalHooks hooks;
        TableRemovalTarget target(results, hooks);
        runRemoval(mode == "delete" ? RemovalKind::Delete : RemovalKind::Recycle, target, log);

        // Every name is gone from its place; the stuck file stays listed,
        // unlogged.
        for (const QByteArray& name : OddNames)
            QVERIFY2(!present(root + '/' + name), name.constData());
        QVERIFY(present(root + "/stuck/kept.tmp"));
        QCOMPARE(results.table().rowCount(), 1);
        QCOMPARE(results.table().listedText(1, Column::FileName), QStringLiteral("kept.tmp"));
        const QString prefix = mode == "delete" ? "Permanently Deleted  " : "Sent to Recycle Bin  ";
        const QStringList removedLines = log.lines().filter(prefix);
        QCOMPARE(removedLines.size(), OddNames.size());
        QVERIFY(log.lines().filter("kept.tmp").isEmpty());
        const QString total = mode == "delete" ? "Total files permanently Deleted: "
                                               : "Total files sent to Recycle Bin: ";
        QCOMPARE(log.lines().filter(total).size(), 1);
        QVERIFY(
            log.lines().filter(total).first().endsWith(total + QString::number(OddNames.size())));
        // No name breaks its line in two or forges an entry.
        for (const QString& line : log.lines())
            QVERIFY2(!line.contains('\n') && !line.contains('\r'), qPrintable(line));
        QVERIFY(!removedLines.filter("new\\nline.tmp").isEmpty());
        QVERIFY(!removedLines.filter("back\\\\slash.tmp").isEmpty());
        if (mode == "delete")
            return;

        // trash-restore restores one entry per call: as many calls as entries.
        test::restoreAllFromTrash(mode,
                                  int(QDir(qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/info")
                                          .entryList(QDir::Files)
                                          .size()));
        for (const QByteArray& name : OddNames) {
            // gio restores a name that is not valid UTF-8 or holds a control
            // character or a backslash under its escaped display form
            // ("bad\xff.tmp"), also
            // for files it trashed itself; trash-restore brings those back
            // exactly.
            const bool displayEscaped = QString::fromUtf8(name).toUtf8() != name ||
                                        std::any_of(name.begin(), name.end(), [](char c) {
                                            return uchar(c) < 0x20 || c == '\\';
                                        });
            if (mode == "gio" && displayEscaped)
                continue;
            QCOMPARE(readNative(root + '/' + name), name);
        }
    }

    // The grid's text of a name is not its bytes: two blanks lead it, and a
    // byte that is not UTF-8 has no character of its own. A removal takes the
    // row's name, so that files named as that text might be read stay.
    void removalTakesTheNameNotItsText_data() {
        QTest::addColumn<bool>("toTrash");
        QTest::newRow("delete") << false;
        QTest::newRow("trash") << true;
    }
    void removalTakesTheNameNotItsText() {
        QFETCH(bool, toTrash);
        test::FakePlatform p;
        QTemporaryDir tree;
        const QByteArray root = toNativePath(tree.path());
        const QByteArray odd = "bad\xff\tname\n.tmp";
        const QList<QByteArray> lookAlikes{"bad\xef\xbf\xbd\tname\n.tmp", "bad?\tname\n.tmp",
                                           "  bad\xff\tname\n.tmp", "bad\\xff\\tname\\n.tmp"};
        for (const QByteArray& name : QList<QByteArray>{odd} + lookAlikes)
            writeNative(root + '/' + name, name);

        Results results;
        const QString name = fromNativePath(odd);
        const QString dir = fromNativePath(root);
        QVERIFY(results.table().AppendRow(
            ParseFileInfo(dir, name, platform().files().stat(dir + '/' + name), 4096)));
        const QString shown = results.table().text(1, Column::FileName);
        QVERIFY(shown.toUtf8() != odd && toNativePath(shown) != odd);
        QCOMPARE(results.table().row(1).nameBytes(), odd);

        results.selection().selectAllFromMenu();
        ActivityLog log;
        RemovalHooks hooks;
        TableRemovalTarget target(results, hooks);
        runRemoval(toTrash ? RemovalKind::Recycle : RemovalKind::Delete, target, log);

        QVERIFY(!present(root + '/' + odd));
        for (const QByteArray& name : lookAlikes)
            QCOMPARE(readNative(root + '/' + name), name);
        QCOMPARE(results.table().rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(OddNamesTest)
#include "tst_oddnames.moc"
