// SPDX-License-Identifier: GPL-3.0-or-later

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/platform/linux/LinuxRemover.h"
#include "support/RemovalFixtures.h"

using namespace mv;

namespace {
// A failing QVERIFY2 leaves this helper alone, so the calling test is marked as failed but runs
// on. symlink does not replace an existing name, so callers first move away what stood there.
void makeLink(const QString& target, const QString& link) {
    QVERIFY2(
        ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0,
        qPrintable(link));
}
// lstat reports on the last name itself, so a link counts as present even if its target is gone.
// Every error reads as absent, a refused lookup included.
bool present(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}
}  // namespace

// Removal by path and identity on real trees: what was listed goes, nothing
// else is touched, and no link is ever followed.
class SafeRemovalTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs before every test and every data row, so each starts on an empty tree. The reset also
    // deletes the tree of the run before.
    void init() {
        tree.reset(new QTemporaryDir);
        root = tree->path();
    }

    void removesTheListedFile() {
        // The name holds a blank and characters that a shell would act on. It has to be taken
        // literally.
        const QString file = root + "/scan/a b;$(x).tmp";
        test::writeFile(file);
        LinuxRemover remover;
        VERIFY_OK(remover.remove(file, test::identityOf(file)));
        QVERIFY(!present(file));
    }

    void listedLinkIsRemovedNotItsTarget() {
        const QString target = root + "/keep/target.txt";
        const QString link = root + "/scan/link.tmp";
        test::writeFile(target, "keep");
        // symlink makes no directories, and nothing has put a file into scan yet.
        QVERIFY(QDir().mkpath(root + "/scan"));
        makeLink(target, link);
        LinuxRemover remover;
        VERIFY_OK(remover.remove(link, test::identityOf(link)));
        QVERIFY(!present(link));
        QCOMPARE(test::readFile(target), QByteArray("keep"));
    }

    void fileSwappedSinceTheScanIsLeftAlone_data() {
        QTest::addColumn<bool>("byLink");
        QTest::newRow("another file") << false;
        QTest::newRow("a link to a file outside") << true;
    }
    void fileSwappedSinceTheScanIsLeftAlone() {
        QFETCH(bool, byLink);
        const QString file = root + "/scan/a.tmp";
        const QString outside = root + "/outside/a.tmp";
        test::writeFile(file);
        test::writeFile(outside, "outside");
        // Taken before the swap, this plays the part of what a scan recorded.
        const FileIdentity seen = test::identityOf(file);
        // Moved aside rather than deleted, so that its inode stays in use.
        QVERIFY(QFile::rename(file, root + "/scan/a.old"));
        // Both rows put something else under the listed name, so only the identity can tell it
        // from the file seen before.
        if (byLink)
            makeLink(outside, file);
        else
            test::writeFile(file, "new");
        LinuxRemover remover;
        const Status status = remover.remove(file, seen);
        // A Status is true when it holds an error. This check has to come before the code is read
        // through it.
        QVERIFY(status);
        QCOMPARE(status->code, Err::PathFileAccessError);
        QVERIFY(present(file));
        QCOMPARE(test::readFile(outside), QByteArray("outside"));
    }

    void directoryReplacedByLinkLeadsNowhere() {
        // The scanned directory moves away and a link to it takes its place:
        // the file is still the one the scan saw, but it is reached through a
        // link now.
        const QString file = root + "/scan/sub/a.tmp";
        test::writeFile(file, "listed");
        const FileIdentity seen = test::identityOf(file);
        // Renaming the directory leaves the file's inode as it was, so its identity still matches
        // and cannot be the ground for refusing.
        QVERIFY(QDir().rename(root + "/scan/sub", root + "/elsewhere"));
        makeLink(root + "/elsewhere", root + "/scan/sub");
        LinuxRemover remover;
        const Status removed = remover.remove(file, seen);
        QVERIFY(removed);
        QCOMPARE(removed->code, Err::PathNotFound);
        // The same tree serves for both calls, since the failed removal must have changed nothing.
        const Status trashed = remover.moveToTrash(file, seen);
        QVERIFY(trashed);
        QCOMPARE(trashed->code, Err::PathNotFound);
        QCOMPARE(test::readFile(root + "/elsewhere/a.tmp"), QByteArray("listed"));
    }

    void missingAndBadPathsFail_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("code");
        QTest::newRow("file gone") << "/scan/gone.tmp" << int(Err::FileNotFound);
        QTest::newRow("directory gone") << "/nowhere/gone.tmp" << int(Err::PathNotFound);
        QTest::newRow("relative") << "relative.tmp" << int(Err::BadFileName);
        // Resolved, this path would lead to the existing a.tmp, whose identity is passed along. It
        // must be refused for its form.
        QTest::newRow("dot-dot") << "/scan/../scan/a.tmp" << int(Err::BadFileName);
    }
    void missingAndBadPathsFail() {
        QFETCH(QString, path);
        QFETCH(int, code);
        test::writeFile(root + "/scan/a.tmp");
        // "/scan/gone.tmp" is put under the temporary root, while "relative.tmp" is passed on as
        // it stands.
        const QString full = path.startsWith('/') ? root + path : path;
        LinuxRemover remover;
        const Status status = remover.remove(full, test::identityOf(root + "/scan/a.tmp"));
        QVERIFY(status);
        QCOMPARE(int(status->code), code);
        QVERIFY(present(root + "/scan/a.tmp"));
    }

    // After a failed removal a file counts as gone only when its directory,
    // as the remover opened it, has no entry of that name.
    void goneOnlyWhenTheSameDirectorySaysSo_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("gone");
        // Keeps "still there" apart from "could not be found out": in both cases gone is false,
        // but only the second carries a check failure.
        QTest::addColumn<bool>("checkFailed");
        QTest::newRow("removed by another hand")
            << "vanished" << int(Err::FileNotFound) << true << false;
        QTest::newRow("another file now")
            << "replaced" << int(Err::PathFileAccessError) << false << false;
        QTest::newRow("directory swapped for a link")
            << "linked" << int(Err::PathNotFound) << false << false;
        QTest::newRow("name too long to check") << "long" << int(Err::BadFileName) << false << true;
    }
    void goneOnlyWhenTheSameDirectorySaysSo() {
        QFETCH(QString, fault);
        QFETCH(int, code);
        QFETCH(bool, gone);
        QFETCH(bool, checkFailed);
        QString file = root + "/scan/a.tmp";
        test::writeFile(file);
        const FileIdentity seen = test::identityOf(file);
        if (fault == "vanished") {
            QVERIFY(QFile::remove(file));
        } else if (fault == "replaced") {
            QVERIFY(QFile::rename(file, root + "/scan/a.old"));
            test::writeFile(file, "new");
        } else if (fault == "linked") {
            // The link leads to a directory without the name: a check that
            // followed it would find nothing there and call the file gone.
            QVERIFY(QDir().rename(root + "/scan", root + "/moved"));
            QVERIFY(QDir().mkpath(root + "/empty"));
            makeLink(root + "/empty", root + "/scan");
        } else {
            // Linux file systems commonly allow 255 bytes for a name, so looking up 300 gives an
            // error rather than a plain "no such entry". The identity seen stays that of a.tmp.
            file = root + "/scan/" + QString(300, 'n');
        }
        LinuxRemover remover;
        // Removal and trash must judge alike. The second pass relies on the first having left the
        // tree unchanged.
        for (const bool toTrash : {false, true}) {
            const RemovalOutcome outcome =
                toTrash ? remover.moveToTrash(file, seen) : remover.remove(file, seen);
            QVERIFY(outcome);
            QCOMPARE(int(outcome->code), code);
            QCOMPARE(outcome.gone, gone);
            QCOMPARE(bool(outcome.checkFailure), checkFailed);
        }
        if (fault == "linked")
            QVERIFY(present(root + "/moved/a.tmp"));
    }

  private:
    std::unique_ptr<QTemporaryDir> tree;
    QString root;
};

// No widgets are used, so the tests run without a display.
QTEST_GUILESS_MAIN(SafeRemovalTest)
#include "tst_saferemoval.moc"
