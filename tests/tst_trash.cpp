// SPDX-License-Identifier: GPL-3.0-or-later

#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "core/platform/linux/LinuxRemover.h"
#include "support/RemovalFixtures.h"

using namespace mv;

namespace {

// Moves real files to the trash through LinuxRemover and reads back what lands in files/ and
// info/. For each test, init builds a fresh temporary tree and points XDG_DATA_HOME into it, so
// the home trash starts out absent. The tests then write files, take their identity, move them and
// compare the stored content with the origin that readInfo decodes from the matching .trashinfo.
// Tests that need a second volume use OtherVolume, which also clears up what they leave there, and
// checks by outside listers are left out when the tool is not installed.
struct TrashInfo {
    QString path;  // decoded Path=
    // The value as written, still percent-encoded, so that a test can check the encoding itself.
    QByteArray rawPath;
    // Stays invalid when there is no DeletionDate= line or its value does not parse.
    QDateTime deleted;
    QByteArray text;
};

// Without the exact header on the first line only the text is filled in, so a comparison with the
// expected path fails.
TrashInfo readInfo(const QString& file) {
    TrashInfo info;
    info.text = test::readFile(file);
    const QList<QByteArray> lines = info.text.split('\n');
    if (lines.value(0) != "[Trash Info]")
        return info;
    for (const QByteArray& line : lines) {
        if (line.startsWith("Path=")) {
            info.rawPath = line.mid(5);
            // The percent codes stand for bytes of the file name, so they are undone before the
            // bytes become text: in UTF-8 one ü is the two codes %C3%BC.
            info.path = QFile::decodeName(QByteArray::fromPercentEncoding(info.rawPath));
        }
        // The value carries no zone and is read as local time, which is what the tests compare it
        // with.
        if (line.startsWith("DeletionDate="))
            info.deleted = QDateTime::fromString(QString::fromLatin1(line.mid(13)), Qt::ISODate);
    }
    return info;
}

// The permission bits with setuid, setgid and sticky, or -1 when the path cannot be read, which
// equals no real mode. lstat does not follow a link, so a link in place of a trash directory shows
// its own mode and not that of its target.
int modeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Follows links, unlike modeOf: what counts is the volume on which files below this path would
// land. Gives 0 when the path cannot be read.
quint64 deviceOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_dev) : 0;
}

QString uid() {
    return QString::number(::getuid());
}

}  // namespace

// The desktop trash on real trees, under a temporary XDG_DATA_HOME.
class TrashTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs before each test and each data row. The variable is set before a test makes its
    // LinuxRemover, and programs started by the test inherit it.
    void init() {
        tree.reset(new QTemporaryDir);
        root = tree->path();
        dataHome.reset(new test::ScopedEnv("XDG_DATA_HOME", QFile::encodeName(root + "/data")));
        homeTrash = root + "/data/Trash";
    }
    // In the reverse order of init: the variable is given up before the directory it names is
    // deleted.
    void cleanup() {
        dataHome.reset();
        tree.reset();
    }

    void homeTrashTakesFileWithRestorableInfo() {
        // A blank, a percent sign, a letter outside ASCII and a hash: a percent sign left as it is
        // would be taken for the start of a code when decoded.
        const QString name = QStringLiteral("a b%ü#1.tmp");
        const QString file = root + "/scan/" + name;
        test::writeFile(file, "content");
        LinuxRemover remover;
        QVERIFY(remover.canTrash(file));
        // DeletionDate has whole seconds only. A move at 10:00:00.7 is recorded as 10:00:00, which
        // would lie before a start taken at 10:00:00.5; one second less gives 09:59:59.5.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        VERIFY_OK(remover.moveToTrash(file, test::identityOf(file)));
        QVERIFY(!QFile::exists(file));
        QCOMPARE(test::readFile(homeTrash + "/files/" + name), QByteArray("content"));
        QCOMPARE(modeOf(homeTrash), 0700);
        const TrashInfo info = readInfo(homeTrash + "/info/" + name + ".trashinfo");
        QCOMPARE(info.path, file);  // absolute in the home trash
        QVERIFY2(!info.rawPath.contains(' ') && !info.rawPath.contains('#'), info.rawPath);
        // Qt::ISODate accepts several spellings, so the parsed date is written out again and
        // looked up in the raw text. The line break right after it rules out fractions and a zone.
        QVERIFY(info.text.contains(
            "\nDeletionDate=" + info.deleted.toString("yyyy-MM-ddTHH:mm:ss").toLatin1() + "\n"));
        QVERIFY(info.deleted >= before && info.deleted <= QDateTime::currentDateTime());
    }

    // Three files of one name come from dir1 to dir3, and each holds the number of its directory,
    // so its content tells where it belongs.
    void clashingNamesNeverOverwrite() {
        LinuxRemover remover;
        // A stray entry without its .trashinfo; the trash never writes over it.
        test::writeFile(homeTrash + "/files/stray", "stray");
        for (int i = 1; i <= 3; ++i) {
            const QString file = root + QStringLiteral("/dir%1/x.tmp").arg(i);
            test::writeFile(file, QByteArray::number(i));
            VERIFY_OK(remover.moveToTrash(file, test::identityOf(file)));
        }
        QCOMPARE(test::readFile(homeTrash + "/files/x.tmp"), QByteArray("1"));
        QCOMPARE(test::readFile(homeTrash + "/files/stray"), QByteArray("stray"));
        // Every other file has a name of its own beside its own .trashinfo.
        const QStringList infos = QDir(homeTrash + "/info").entryList(QDir::Files);
        QCOMPARE(infos.size(), 3);
        QSet<QByteArray> contents;
        for (const QString& info : infos) {
            const QString name = info.chopped(QStringLiteral(".trashinfo").size());
            // Only the start of the name is fixed; how later files are told apart is left to the
            // remover.
            QVERIFY2(name.startsWith("x.tmp"), qPrintable(name));
            const QByteArray content = test::readFile(homeTrash + "/files/" + name);
            // Ties each entry to its own origin: the file holding 2 must have a .trashinfo that
            // names dir2/x.tmp.
            QCOMPARE(readInfo(homeTrash + "/info/" + info).path,
                     root + "/dir" + QString::fromLatin1(content) + "/x.tmp");
            contents.insert(content);
        }
        QCOMPARE(contents.size(), 3);
    }

    // Hundreds of files of one name in one run, more than one batch: each
    // gets a name of its own beside a .trashinfo that leads back to where it
    // came from; a file changed since the scan stays, with no .trashinfo left
    // for it; a stray entry of that name in files/ is never written over.
    void manyFilesOfOneNameInOneRun() {
        constexpr int Files = 600;
        constexpr int Changed = 300;
        // Takes the plain name in files/ beforehand, so every moved file needs another one.
        test::writeFile(homeTrash + "/files/same.tmp", "stray");
        QList<RemovalRequest> requests;
        for (int i = 0; i < Files; ++i) {
            const QString file = root + QStringLiteral("/d%1/same.tmp").arg(i);
            test::writeFile(file, QByteArray::number(i));
            // The identity is taken here, before one of the files is replaced, and so plays the
            // part of the scan.
            requests.append({file, test::identityOf(file)});
        }
        // Kept aside, so that the new file cannot take its inode.
        QVERIFY(QFile::rename(requests[Changed].path, requests[Changed].path + ".old"));
        test::writeFile(requests[Changed].path, "changed");

        LinuxRemover remover;
        test::CollectedOutcomes run;
        remover.removeAll(RemovalKind::Recycle, requests, run);
        const QList<RemovalOutcome>& outcomes = run.outcomes;
        QCOMPARE(outcomes.size(), Files);
        // The run has to cross batch borders, since names given out in an earlier batch must still
        // count as taken in a later one.
        QVERIFY(run.batchEnds.size() >= 3);
        QCOMPARE(run.batchEnds.last(), Files);
        for (int i = 0; i < Files; ++i) {
            if (i == Changed) {
                // An outcome that tests true is a failure; the same holds for the status that
                // moveToTrash returns.
                QVERIFY(outcomes[i]);
                QCOMPARE(test::readFile(requests[i].path), QByteArray("changed"));
            } else {
                VERIFY_OK(outcomes[i]);
                QVERIFY(!QFile::exists(requests[i].path));
            }
        }

        QCOMPARE(test::readFile(homeTrash + "/files/same.tmp"), QByteArray("stray"));
        const QStringList infos = QDir(homeTrash + "/info").entryList(QDir::Files);
        QCOMPARE(infos.size(), Files - 1);
        QSet<QString> restoredTo;
        for (const QString& info : infos) {
            const QString name = info.chopped(QStringLiteral(".trashinfo").size());
            const QString original = readInfo(homeTrash + "/info/" + info).path;
            // The directory is the last part but one of the path: for /d42/same.tmp that is d42,
            // and without its first letter 42, the content written to that file.
            const int index = original.section('/', -2, -2).mid(1).toInt();
            QCOMPARE(test::readFile(homeTrash + "/files/" + name), QByteArray::number(index));
            restoredTo.insert(original);
        }
        // 599 different origins: no two .trashinfo files lead back to the same place.
        QCOMPARE(restoredTo.size(), Files - 1);
        // The 599 moved files and the stray entry make 600 again.
        QCOMPARE(QDir(homeTrash + "/files").entryList(QDir::Files).size(), Files);

        const QString lister = QStandardPaths::findExecutable("trash-list");
        // The checks above have already run by now; only the comparison with the outside lister is
        // left out.
        if (lister.isEmpty())
            QSKIP("trash-list (Debian trash-cli) is not installed");
        QProcess process;
        process.start(lister, {});
        QVERIFY(process.waitForFinished(60000));
        // The stray entry has no .trashinfo and the changed file never left its place, so neither
        // is counted.
        QCOMPARE(process.readAllStandardOutput().count("/same.tmp\n"), Files - 1);
    }

    // A name in the trash must leave room for ".trashinfo" in info/.
    void longNameFitsItsTrashInfo() {
        LinuxRemover remover;
        // Linux file systems commonly allow 255 bytes for a name. With the 10 of ".trashinfo" this
        // one would need 260, so the name in the trash has to be shorter than the original, and
        // the second file must still get one of its own.
        const QString name = QString(250, 'n');
        for (int i = 1; i <= 2; ++i) {
            const QString file = root + QStringLiteral("/dir%1/").arg(i) + name;
            test::writeFile(file, QByteArray::number(i));
            VERIFY_OK(remover.moveToTrash(file, test::identityOf(file)));
            QVERIFY(!QFile::exists(file));
        }
        // Only the name in the trash may be shortened; Path= keeps all 250 letters, or the file
        // could not be restored under its name.
        for (const QString& info : QDir(homeTrash + "/info").entryList(QDir::Files))
            QCOMPARE(readInfo(homeTrash + "/info/" + info).path.section('/', -1), name);
        QCOMPARE(QDir(homeTrash + "/files").entryList(QDir::Files).size(), 2);
    }

    void failedMoveLeavesNoInfoBehind() {
        const QString file = root + "/scan/a.tmp";
        test::writeFile(file);
        const FileIdentity seen = test::identityOf(file);
        // The old file is renamed and not deleted, so its inode stays in use and the new file at
        // this path has a different identity.
        QVERIFY(QFile::rename(file, root + "/scan/a.old"));
        test::writeFile(file, "another");
        LinuxRemover remover;
        // Must fail: the file at the path is no longer the one that was seen.
        QVERIFY(remover.moveToTrash(file, seen));
        QCOMPARE(test::readFile(file), QByteArray("another"));
        QCOMPARE(QDir(homeTrash + "/info").entryList(QDir::Files), QStringList());

        // In a frozen directory the rename fails after the info was written.
        test::FrozenDirectory frozen(root + "/scan");
        if (!frozen.ok())
            QSKIP("the directory cannot be frozen here");
        // The identity is taken afresh, so this time the failure comes from the move and not from
        // the identity check.
        QVERIFY(remover.moveToTrash(file, test::identityOf(file)));
        QCOMPARE(QDir(homeTrash + "/info").entryList(QDir::Files), QStringList());
        // A name reserved in files/ before the move must be gone as well.
        QCOMPARE(QDir(homeTrash + "/files").entryList(QDir::Files), QStringList());
    }

    void trashListerSeesTheFile() {
        const QString lister = QStandardPaths::findExecutable("trash-list");
        if (lister.isEmpty())
            QSKIP("trash-list (Debian trash-cli) is not installed");
        const QString file = root + "/scan/listed by trash-cli.tmp";
        test::writeFile(file);
        LinuxRemover remover;
        VERIFY_OK(remover.moveToTrash(file, test::identityOf(file)));
        QProcess process;
        process.start(lister, {});  // XDG_DATA_HOME is inherited
        QVERIFY(process.waitForFinished(60000));
        QVERIFY2(process.readAllStandardOutput().contains(QFile::encodeName(file)),
                 process.readAllStandardError());
    }

    void gioListsTheFile() {
        const QString gio = QStandardPaths::findExecutable("gio");
        if (gio.isEmpty())
            QSKIP("gio (Debian libglib2.0-bin) is not installed");
        const QString file = root + "/scan/listed by gio.tmp";
        test::writeFile(file);
        LinuxRemover remover;
        VERIFY_OK(remover.moveToTrash(file, test::identityOf(file)));
        // gio reaches the trash through the gvfs daemon on a session bus of its own.
        const QString session = QStandardPaths::findExecutable("dbus-run-session");
        if (session.isEmpty())
            QSKIP("dbus-run-session (Debian dbus) is not installed");
        QProcess process;
        // The two dashes end the options of dbus-run-session; what follows is the command it runs.
        process.start(session, {"--", gio, "trash", "--list"});
        QVERIFY(process.waitForFinished(60000));
        // Reading empties the buffer, so the text is kept for both the skip and the failure
        // message.
        const QByteArray err = process.readAllStandardError();
        if (err.contains("not supported"))
            QSKIP("gio has no trash backend here (gvfs is missing)");
        QVERIFY2(process.readAllStandardOutput().contains(QFile::encodeName(file)), err);
    }

    void otherVolumeUsesItsOwnTrash() {
        OtherVolume volume(root + "/data");
        if (!volume.valid())
            QSKIP("no writable second volume (/dev/shm) here");
        const QString file = volume.path() + "/sub dir/v.tmp";
        test::writeFile(file, "volume");
        LinuxRemover remover;
        QVERIFY(remover.canTrash(file));
        VERIFY_OK(remover.moveToTrash(file, test::identityOf(file)));
        // A rename cannot cross volumes, so the file goes to the user's trash at the top of its
        // own volume.
        const QString trash = volume.top() + "/.Trash-" + uid();
        QCOMPARE(modeOf(trash), 0700);
        QCOMPARE(test::readFile(trash + "/files/v.tmp"), QByteArray("volume"));
        // Relative to the top of the volume.
        QCOMPARE(readInfo(trash + "/info/v.tmp.trashinfo").path,
                 QDir(volume.top()).relativeFilePath(file));
        // The home trash must not even be created for a file of another volume.
        QVERIFY(!QDir(homeTrash).exists());
        const QString lister = QStandardPaths::findExecutable("trash-list");
        // Returns instead of skipping, so the checks already made still count as a pass.
        if (lister.isEmpty())
            return;
        QProcess process;
        process.start(lister, {});
        QVERIFY(process.waitForFinished(60000));
        QVERIFY(process.readAllStandardOutput().contains(QFile::encodeName(file)));
    }

    void stickySharedTrashIsUsedOnlyWhenReal_data() {
        QTest::addColumn<bool>("asLink");
        QTest::newRow("real sticky directory") << false;
        QTest::newRow("link to a sticky directory") << true;
    }
    // A shared .Trash with the sticky bit is used through a subdirectory named after the user id.
    // When .Trash is a link, even to such a directory, the file must go to .Trash-$uid instead.
    void stickySharedTrashIsUsedOnlyWhenReal() {
        QFETCH(bool, asLink);
        OtherVolume volume(root + "/data");
        if (!volume.valid())
            QSKIP("no writable second volume (/dev/shm) here");
        const QString shared = volume.top() + "/.Trash";
        // exists() follows links and misses one whose target is gone, hence the second question.
        if (QFileInfo::exists(shared) || QFileInfo(shared).isSymLink())
            QSKIP("the volume has a shared trash of its own");
        const QString sticky = volume.path() + "/sticky";
        QVERIFY(QDir().mkpath(sticky));
        // Set explicitly, because the mode given by mkpath depends on the umask and lacks the
        // sticky bit.
        QVERIFY(::chmod(QFile::encodeName(sticky).constData(), 01777) == 0);
        if (asLink)
            QVERIFY(::symlink(QFile::encodeName(sticky).constData(),
                              QFile::encodeName(shared).constData()) == 0);
        else
            QVERIFY(QDir().rename(sticky, shared));
        const QString file = volume.path() + "/s.tmp";
        test::writeFile(file, "shared");
        LinuxRemover remover;
        const Status moved = remover.moveToTrash(file, test::identityOf(file));
        const QString used = asLink ? volume.top() + "/.Trash-" + uid() : shared + "/" + uid();
        // Everything is gathered first and checked after the shared trash is removed: a failing
        // check leaves the function at once and would leave .Trash behind on the real volume.
        const QByteArray content = test::readFile(used + "/files/s.tmp");
        const int usedMode = modeOf(used);
        const bool linkTouched = asLink && QFile::exists(sticky + "/" + uid());
        // Removes only the link; the directory it points to goes with the temporary one.
        if (asLink)
            QFile::remove(shared);
        else
            QDir(shared).removeRecursively();
        VERIFY_OK(moved);
        QCOMPARE(content, QByteArray("shared"));
        QCOMPARE(usedMode, 0700);
        QVERIFY(!linkTouched);
    }

  private:
    // A temporary directory on a volume other than the home trash's (/dev/shm),
    // with the volume's top directory. A .Trash-$uid made there goes with it.
    class OtherVolume {
      public:
        // Each early return leaves top_ empty, which valid() reports as no second volume. The
        // parent is created first because its device can only be read once it exists; if it is on
        // /dev/shm too, there is no other volume to test.
        explicit OtherVolume(const QString& homeTrashParent) {
            const QString top = QStringLiteral("/dev/shm");
            if (!QDir().mkpath(homeTrashParent) || !QFileInfo(top).isDir() ||
                deviceOf(top) == deviceOf(homeTrashParent))
                return;
            dir_ = std::make_unique<QTemporaryDir>(top + "/morvantis-test-XXXXXX");
            if (!dir_->isValid())
                return;
            top_ = top;
            // A trash the user already had there is not ours to delete.
            madeTrash_ = !QFileInfo::exists(top + "/.Trash-" + uid());
        }
        // The flag stays false in an object that is not valid, so no path is ever built here from
        // an empty top_.
        ~OtherVolume() {
            if (madeTrash_)
                QDir(top_ + "/.Trash-" + uid()).removeRecursively();
        }
        OtherVolume(const OtherVolume&) = delete;
        OtherVolume& operator=(const OtherVolume&) = delete;
        bool valid() const { return !top_.isEmpty(); }
        // Call only when valid(): dir_ may be null otherwise.
        QString path() const { return dir_->path(); }
        QString top() const { return top_; }

      private:
        std::unique_ptr<QTemporaryDir> dir_;
        QString top_;
        bool madeTrash_ = false;
    };

    std::unique_ptr<QTemporaryDir> tree;
    std::unique_ptr<test::ScopedEnv> dataHome;
    QString root;
    QString homeTrash;
};

QTEST_GUILESS_MAIN(TrashTest)
#include "tst_trash.moc"
