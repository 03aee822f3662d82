// SPDX-License-Identifier: GPL-3.0-or-later

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/platform/NativePath.h"
#include "core/platform/linux/LinuxFileLister.h"
#include "core/scan/ScanWalk.h"
#include "support/FakePlatform.h"

using namespace mv;

namespace {

// The empty element in front is deliberate input for the calls that take the whole string; plan()
// splits the string and drops it.
const QString Patterns = QStringLiteral(";*.tmp;*.chk");

// Makes the missing parent directories as well. A failed check returns from this helper alone, and
// the calling test runs on with the failure recorded.
void makeFile(const QString& path, qint64 size = 0) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    // Setting the length writes no data, so a file of several gigabytes takes hardly any space
    // where the file system supports holes.
    if (size > 0)
        QVERIFY(f.resize(size));
}

// A lister that fails chosen directories, around the real one.
class FailingLister : public LinuxFileLister {
  public:
    QMap<QString, qint16> failures;  // directory -> error number
    using LinuxFileLister::listDirectory;
    // The failure is returned before the disk is touched, so the directory can exist and be
    // readable and still fail. The lookup goes by the full path; directories not in the map are
    // listed as usual.
    Result<DirectoryListing> listDirectory(const DirectoryRef& dir, const WildcardSet& patterns,
                                           const ListingRequest& request) override {
        const auto it = failures.constFind(dir.path());
        if (it != failures.constEnd())
            return Failure::of(*it);
        return LinuxFileLister::listDirectory(dir, patterns, request);
    }
};

// A lister that is slow on some directories, so that readers finish out of
// order.
class SlowLister : public LinuxFileLister {
  public:
    using LinuxFileLister::listDirectory;
    Result<DirectoryListing> listDirectory(const DirectoryRef& dir, const WildcardSet& patterns,
                                           const ListingRequest& request) override {
        if (dir.name == "0" || dir.name.endsWith("5"))
            QThread::msleep(3);
        return LinuxFileLister::listDirectory(dir, patterns, request);
    }
};

// A lister that counts the listings started and those still running, so that
// a test sees whether readers outlive their walk.
class InFlightLister : public LinuxFileLister {
  public:
    // Grows only, so a test can tell that listings took place at all. Both counters are atomic
    // because several readers call the lister at once.
    std::atomic<int> started{0};
    // Back at 0 only when each listing begun has also returned.
    std::atomic<int> running{0};
    using LinuxFileLister::listDirectory;
    Result<DirectoryListing> listDirectory(const DirectoryRef& dir, const WildcardSet& patterns,
                                           const ListingRequest& request) override {
        ++started;
        ++running;
        // The result is held in a variable so that the count drops after the listing is done and
        // not before.
        auto result = LinuxFileLister::listDirectory(dir, patterns, request);
        --running;
        return result;
    }
};

// A lister that holds the listing of chosen directories until it is
// released, as a volume that stops answering holds its readers.
class StallingLister : public LinuxFileLister {
  public:
    // Full paths whose listing blocks until release() is called.
    QStringList stalled;
    // Read slowly, answering now and then, as a large directory on a slow
    // network share is.
    QStringList slow;
    // How long the listing of a directory in slow is drawn out. The real listing follows after
    // that.
    std::chrono::milliseconds slowFor{0};
    // The number of readers held right now, read by the test from its own thread.
    std::atomic<int> waiting{0};
    using LinuxFileLister::listDirectory;
    Result<DirectoryListing> listDirectory(const DirectoryRef& dir, const WildcardSet& patterns,
                                           const ListingRequest& request) override {
        // Beats about every 20 ms until slowFor has passed. The heartbeat is used without a check,
        // so a request for a slow directory has to carry one.
        if (slow.contains(dir.path())) {
            const auto until = std::chrono::steady_clock::now() + slowFor;
            while (std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                request.heartbeat->beat();
            }
        }
        if (stalled.contains(dir.path())) {
            // Raised before the wait, so a test can see that a reader has arrived and is stuck.
            ++waiting;
            std::unique_lock lock(mutex_);
            // The condition is tested under the mutex, so a release() that came before this wait
            // is not missed and a spurious wakeup does not let the reader through.
            released_.wait(lock, [&] { return open_; });
            --waiting;
        }
        return LinuxFileLister::listDirectory(dir, patterns, request);
    }
    // Opens the gate for good: open_ is not reset, so later listings of stalled directories pass
    // straight through. The flag is changed under the mutex because a reader could otherwise test
    // it, miss the notification and sleep on.
    void release() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        released_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
};

// A lister that swaps a directory for a link to another tree right after it
// has read it: the directories below it are opened after that.
class SwappingLister : public LinuxFileLister {
  public:
    using LinuxFileLister::LinuxFileLister;
    // The directory to replace, and the tree the link in its place points to; both are full paths.
    QString swapped, target;
    using LinuxFileLister::listDirectory;
    Result<DirectoryListing> listDirectory(const DirectoryRef& dir, const WildcardSet& patterns,
                                           const ListingRequest& request) override {
        auto listing = LinuxFileLister::listDirectory(dir, patterns, request);
        // The listing was taken before the swap and is handed on unchanged, so the walk goes on to
        // subdirectories that are no longer there. The link is made only if the whole directory
        // could be removed, since its name must be free.
        if (dir.path() == swapped && QDir(swapped).removeRecursively())
            QFile::link(target, swapped);
        return listing;
    }
};

// Dates the file to January 1999. QFile sets times through an open file, hence the second opening.
void makeOldFile(const QString& path) {
    makeFile(path);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime(QDate(1999, 1, 2), QTime(3, 4)),
                          QFileDevice::FileModificationTime));
}

}  // namespace

// Builds real directory trees below one temporary directory and walks them, with volumes that are
// made up by the fake platform. Most tests turn the walk into a list of strings through plan() and
// run() and compare it whole, so that order, repeats and missing entries all count. Tests that
// need the walk's counters, file facts or raw names drive ScanWalk themselves with the same loop
// up to the End event. The listers above put failures, delays and swaps between the walk and the
// disk.
class WalkTest : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;

    // Gives the full path for a name below the temporary directory; the expected events use the
    // short form.
    QString path(const QString& rel) const { return tmp.path() + QLatin1Char('/') + rel; }

    // The events of a whole walk, with paths relative to the temporary
    // directory: "dir A", "file A/x.tmp", "cluster A 1024", "nodisk B",
    // "failed A/x 76", "silent A", "refused 380".
    QStringList run(ScanWalk::Plan plan, FileLister& files, VolumeService& volumes,
                    bool polling = false) {
        // The walk belongs to this call, so returning at End also destroys it, while the lister
        // and the volumes passed in must still be alive.
        ScanWalk walk(std::move(plan), files, volumes);
        QStringList out;
        const QString base = tmp.path() + QLatin1Char('/');
        // A path outside the temporary directory stays as it is, which is why the root volume
        // shows up as "cluster / 4096".
        const auto rel = [&](QString p) { return p.startsWith(base) ? p.mid(base.size()) : p; };
        for (;;) {
            ScanWalk::Event e;
            if (polling) {
                // With a wait of zero an empty answer means that no event is ready yet, not that
                // the walk is over, so the loop asks again.
                auto polled = walk.next(std::chrono::milliseconds(0));
                if (!polled)
                    continue;
                e = *std::move(polled);
            } else {
                e = walk.next();
            }
            switch (e.kind) {
                // The one way out of the loop; a walk that never delivered End would hang here.
                case ScanWalk::Kind::End:
                    return out;
                case ScanWalk::Kind::Refused:
                    out << QStringLiteral("refused %1").arg(e.failure.code);
                    break;
                case ScanWalk::Kind::NoDisk:
                    out << QStringLiteral("nodisk ") + rel(e.path);
                    break;
                case ScanWalk::Kind::NotAnswering:
                    out << QStringLiteral("silent ") + rel(e.path);
                    break;
                case ScanWalk::Kind::Failed:
                    out << QStringLiteral("failed %1 %2").arg(rel(e.path)).arg(e.failure.code);
                    break;
                case ScanWalk::Kind::ClusterSize:
                    out << QStringLiteral("cluster %1 %2").arg(rel(e.path)).arg(e.clusterSize);
                    break;
                case ScanWalk::Kind::Directory:
                    out << QStringLiteral("dir ") + rel(e.path);
                    break;
                case ScanWalk::Kind::File:
                    // For a file, the event's path is its directory and the name comes separately:
                    // "A" and "b.tmp" give "file A/b.tmp". Passing both to one arg() call keeps a
                    // percent sign in the path from being taken as a place marker.
                    out << QStringLiteral("file %1/%2").arg(rel(e.path), e.file.name);
                    break;
            }
        }
    }

    // Roots are given relative to the temporary directory. The plan's other settings keep their
    // defaults, and tests change them on the returned copy.
    ScanWalk::Plan plan(const QStringList& roots, int readers = 2) {
        ScanWalk::Plan p;
        for (const QString& r : roots)
            p.roots << path(r);
        p.patterns = Patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        p.readers = readers;
        return p;
    }

  private slots:
    // Runs before each test and each data row. removeRecursively() takes the directory itself away
    // too, so it is made again under the same path.
    void init() { QVERIFY(QDir(tmp.path()).removeRecursively() && QDir().mkpath(tmp.path())); }

    // The rows change the number of readers and the way of waiting; the expected events are the
    // same for them.
    void twoRootsAreWalkedLevelByLevel_data() {
        QTest::addColumn<int>("readers");
        QTest::addColumn<bool>("polling");
        QTest::newRow("one reader") << 1 << false;
        QTest::newRow("four readers") << 4 << false;
        QTest::newRow("polling without waiting") << 2 << true;
    }
    void twoRootsAreWalkedLevelByLevel() {
        QFETCH(int, readers);
        QFETCH(bool, polling);
        test::FakePlatform p;
        for (const char* f : {"A/b.tmp", "A/a.TMP", "A/skip.txt", "A/X/x.chk", "A/y/deep/d.tmp",
                              "B/b.tmp", "B/X/x.tmp", "B/Y/note.txt"})
            makeFile(path(QLatin1String(f)));
        // Holds no matching file at any depth, yet both directories must be reported.
        QDir().mkpath(path(QStringLiteral("A/only-dirs/sub")));
        const QStringList events =
            run(plan({"A", "B"}, readers), platform().files(), *p.volumes, polling);
        // Both roots come before the subdirectories of either, and a directory's files follow it
        // at once. "only-dirs" stands before "X", so letter case does not decide the order here,
        // and "a.TMP" matches "*.tmp". The cluster line appears once because both roots lie on the
        // same volume.
        QCOMPARE(events,
                 (QStringList{"cluster / 4096", "dir A", "file A/a.TMP", "file A/b.tmp", "dir B",
                              "file B/b.tmp", "dir A/only-dirs", "dir A/X", "file A/X/x.chk",
                              "dir A/y", "dir B/X", "file B/X/x.tmp", "dir B/Y",
                              "dir A/only-dirs/sub", "dir A/y/deep", "file A/y/deep/d.tmp"}));
    }

    // Where nearly everything matches, the readers wait for the caller to take
    // what they listed; the walk still ends, whole and in order, however the
    // caller waits.
    void manyMatchesAheadOfTheCallerStillComeWhole_data() {
        QTest::addColumn<int>("readers");
        QTest::addColumn<bool>("polling");
        QTest::newRow("one reader") << 1 << false;
        QTest::newRow("four readers") << 4 << false;
        QTest::newRow("four readers, polling") << 4 << true;
    }
    // Makes 4 * 2500 = 10000 matching files, far more than the caller has taken while the readers
    // are still listing.
    void manyMatchesAheadOfTheCallerStillComeWhole() {
        QFETCH(int, readers);
        QFETCH(bool, polling);
        test::FakePlatform p;
        QStringList expected{"cluster / 4096", "dir M"};
        // The "deep" directories lie one level further down, so their events come after those of
        // all four "d" directories and are collected apart.
        QStringList deeper;
        for (int d = 0; d < 4; ++d) {
            const QString dir = QStringLiteral("M/d%1").arg(d);
            expected << "dir " + dir;
            for (int f = 0; f < 2500; ++f) {
                // Padding to four digits makes the order of names equal the order of numbers:
                // without it "f10" would sort before "f2".
                const QString file =
                    QStringLiteral("%1/f%2.tmp").arg(dir).arg(f, 4, 10, QChar('0'));
                makeFile(path(file));
                expected << "file " + file;
            }
            makeFile(path(dir + "/deep/x.tmp"));
            deeper << "dir " + dir + "/deep"
                   << "file " + dir + "/deep/x.tmp";
        }
        QCOMPARE(run(plan({"M"}, readers), platform().files(), *p.volumes, polling),
                 expected + deeper);
    }

    // Readers that finish in any order still deliver the walking order.
    void manyReadersGiveTheSameOrderAsOne() {
        test::FakePlatform p;
        for (int i = 0; i < 300; ++i) {
            // The remainders spread the directories over uneven branches: i = 10 gives
            // "T/3/10/10", and 10 % 9 = 1 file in it.
            const QString dir = QStringLiteral("T/%1/%2/%3").arg(i % 7).arg(i % 13).arg(i);
            QDir().mkpath(path(dir));
            for (int j = 0; j < i % 9; ++j)
                makeFile(path(dir + QStringLiteral("/f%1.tmp").arg(j)));
        }
        const QStringList one = run(plan({"T"}, 1), platform().files(), *p.volumes);
        // The root, 7 directories below it, 7 * 13 = 91 pairs and 300 leaves make 399. Every pair
        // occurs because 7 and 13 share no factor and 300 is more than 91.
        QCOMPARE(one.filter(QRegularExpression(QStringLiteral("^dir "))).size(),
                 1 + 7 + 7 * 13 + 300);
        // The run with one reader serves as the reference, so the order itself need not be spelled
        // out.
        QCOMPARE(run(plan({"T"}, 4), platform().files(), *p.volumes), one);
    }

    void stoppingEarlyEndsTheReaders() {
        test::FakePlatform p;
        for (int i = 0; i < 200; ++i)
            makeFile(path(QStringLiteral("S/%1/f.tmp").arg(i)));
        // Declared outside the inner scope, so that the lister and its counters outlive the walk.
        InFlightLister lister;
        {
            ScanWalk walk(plan({"S"}), lister, *p.volumes);
            ScanWalk::Event event;
            // Stops at the first file, with nearly 200 directories still to be delivered.
            while ((event = walk.next()).kind != ScanWalk::Kind::File) {
            }
            // S has no files of its own, so the first file belongs to the first of its
            // subdirectories in walking order.
            QCOMPARE(event.path, path("S/0"));
            // Leaving the scope destroys the walk while readers may be busy.
        }
        QVERIFY(lister.started > 0);
        // A reader still listing now would be using the lister after its walk was gone, so the
        // destructor has to wait for the busy ones.
        QCOMPARE(lister.running.load(), 0);
    }

    // A volume whose directory takes too long is named once and left out,
    // with every directory of it still to come; the other volumes are walked
    // to the end, and the walk ends without the reader it left waiting.
    void aVolumeThatStopsAnsweringIsLeftOut() {
        test::FakePlatform p;
        for (const char* f : {"A/a.tmp", "A/sub/b.tmp", "S/s.tmp", "S/x/x.tmp", "S/y/y.tmp"})
            makeFile(path(QLatin1String(f)));
        // S and A are volumes of their own here, so giving up on S must not touch A, though both
        // lie on the same disk.
        p.volumes->list = {{QStringLiteral("/"), DriveType::Fixed},
                           {path("A"), DriveType::Fixed},
                           {path("S"), DriveType::Fixed}};
        StallingLister lister;
        lister.stalled = {path("S/x")};
        // The plan has two readers: one gets stuck in S/x and the other has to carry the walk to
        // its end.
        auto pl = plan({"S", "A"});
        pl.rootsAreVolumes = true;
        pl.answerWithin = std::chrono::milliseconds(200);
        int notAnswered = 0;
        QStringList events;
        {
            ScanWalk walk(pl, lister, *p.volumes);
            const QString base = tmp.path() + QLatin1Char('/');
            // Driven by hand because the walk must still exist after End, when its count is read;
            // cluster sizes are passed over.
            for (auto e = walk.next(); e.kind != ScanWalk::Kind::End; e = walk.next()) {
                const QString rel = e.path.mid(base.size());
                if (e.kind == ScanWalk::Kind::NotAnswering)
                    events << "silent " + rel;
                else if (e.kind == ScanWalk::Kind::Directory)
                    events << "dir " + rel;
                else if (e.kind == ScanWalk::Kind::File)
                    events << "file " + rel + '/' + e.file.name;
            }
            notAnswered = walk.notAnswered();
            // The walk has already ended while one reader is still held, which shows that End did
            // not wait for it.
            QCOMPARE(lister.waiting.load(), 1);
        }
        // Comes after the walk's destruction on purpose: had the destructor waited for the held
        // reader, the test would never get here.
        lister.release();
        // The reader leaves in its own time, so the count is polled for.
        QTRY_COMPARE(lister.waiting.load(), 0);
        // S is read at the first level and falls silent at the second. "silent S" stands where S/x
        // would have been, and S/y does not appear.
        QCOMPARE(events, (QStringList{"dir S", "file S/s.tmp", "dir A", "file A/a.tmp", "silent S",
                                      "dir A/sub", "file A/sub/b.tmp"}));
        // The two directories left out are S/x, which stalled, and S/y, which was still to come.
        QCOMPARE(notAnswered, 2);
    }

    // A directory that takes long but keeps answering is not taken for a
    // volume that stopped answering.
    void aSlowDirectoryThatKeepsAnsweringIsWalked() {
        test::FakePlatform p;
        for (const char* f : {"S/s.tmp", "S/x/x.tmp", "S/y/y.tmp"})
            makeFile(path(QLatin1String(f)));
        p.volumes->list = {{QStringLiteral("/"), DriveType::Fixed}, {path("S"), DriveType::Fixed}};
        StallingLister lister;
        lister.slow = {path("S/x")};
        // Five times the 200 ms allowed below, while the lister beats about every 20 ms. The limit
        // therefore has to run from the last sign of life and not from the start of the listing.
        lister.slowFor = std::chrono::milliseconds(1000);
        auto pl = plan({"S"});
        pl.rootsAreVolumes = true;
        pl.answerWithin = std::chrono::milliseconds(200);
        ScanWalk walk(pl, lister, *p.volumes);
        QStringList files;
        for (auto e = walk.next(); e.kind != ScanWalk::Kind::End; e = walk.next()) {
            QVERIFY(e.kind != ScanWalk::Kind::NotAnswering);
            if (e.kind == ScanWalk::Kind::File)
                files << e.file.name;
        }
        // The file of S/y proves that the walk also went on past the slow directory.
        QCOMPARE(files, (QStringList{"s.tmp", "x.tmp", "y.tmp"}));
        QCOMPARE(walk.notAnswered(), 0);
    }

    // Each volume's allocation unit is asked for again whenever the walk moves
    // between volumes; a mount point below a volume belongs to another drive.
    void volumesAndMountPoints() {
        test::FakePlatform p;
        for (const char* f : {"C/c.tmp", "C/A/a.tmp", "C/mnt/m.tmp", "D/d.tmp", "D/A/a.tmp"})
            makeFile(path(QLatin1String(f)));
        // C/mnt is a mount point inside C and is not among the roots, so its m.tmp must not be
        // listed.
        p.volumes->list = {{QStringLiteral("/"), DriveType::Fixed},
                           {path("C"), DriveType::Fixed},
                           {path("C/mnt"), DriveType::Removable},
                           {path("D"), DriveType::Fixed}};
        // Different units make it visible which volume each cluster line was asked for.
        p.volumes->units = {{path("C"), 1024}, {path("D"), 2048}};
        auto pl = plan({"C", "D"});
        pl.rootsAreVolumes = true;
        // Going level by level, the walk visits C, D, C again and D again, so four cluster lines
        // appear for two volumes.
        QCOMPARE(run(pl, platform().files(), *p.volumes),
                 (QStringList{"cluster C 1024", "dir C", "file C/c.tmp", "cluster D 2048", "dir D",
                              "file D/d.tmp", "cluster C 1024", "dir C/A", "file C/A/a.tmp",
                              "cluster D 2048", "dir D/A", "file D/A/a.tmp"}));
    }

    // A drive that is no longer mounted, or that vanishes while it is walked,
    // is reported once; the other drives are walked.
    void vanishedVolumeIsReportedOnce() {
        test::FakePlatform p;
        for (const char* f : {"C/c.tmp", "E/1/a.tmp", "E/2/b.tmp", "E/3/c.tmp", "F/f.tmp"})
            makeFile(path(QLatin1String(f)));
        // F exists as a directory but is missing from this list, which is enough to make it a
        // drive without a disk.
        p.volumes->list = {{QStringLiteral("/"), DriveType::Fixed},
                           {path("C"), DriveType::Fixed},
                           {path("E"), DriveType::Removable}};
        FailingLister lister;
        lister.failures = {{path("E/1"), Err::DeviceUnavailable},
                           {path("E/2"), Err::DeviceUnavailable},
                           {path("E/3"), Err::PathNotFound}};
        auto pl = plan({"F", "C", "E"});  // F is not mounted at all
        pl.rootsAreVolumes = true;
        // F is reported ahead of the other roots. E itself can be read, then all three of its
        // subdirectories fail, and a single "nodisk E" stands for them, whichever of the two
        // errors they gave.
        QCOMPARE(run(pl, lister, *p.volumes),
                 (QStringList{"nodisk F", "cluster C 4096", "dir C", "file C/c.tmp",
                              "cluster E 4096", "dir E", "nodisk E"}));

        // A directory that vanished from a volume that is still there.
        lister.failures = {{path("E/2"), Err::PathNotFound}};
        // E is still in the list of volumes, so the error concerns E/2 alone and is reported with
        // its own code, 76.
        QCOMPARE(run(plan({"E"}), lister, *p.volumes).filter(QStringLiteral("E/2")),
                 (QStringList{"failed E/2 76"}));
        // The volume itself went away: the same error means no disk.
        p.volumes->gone = QStringList{path("E")};
        // Only the state of the volume differs from the run before; the lister still fails the
        // same directory with PathNotFound.
        QCOMPARE(run(plan({"E"}), lister, *p.volumes).filter(QStringLiteral("nodisk")),
                 (QStringList{"nodisk E"}));
    }

    void unreadableDirectoriesAreCountedNotReported() {
        test::FakePlatform p;
        makeFile(path("R/a/in.tmp"));
        makeFile(path("R/b/in.tmp"));
        FailingLister lister;
        // Both directories hold a file of the same name, so the single "in.tmp" below must come
        // from R/b.
        lister.failures = {{path("R/a"), Err::PermissionDenied}};
        ScanWalk walk(plan({"R"}), lister, *p.volumes);
        QStringList files;
        for (auto e = walk.next(); e.kind != ScanWalk::Kind::End; e = walk.next()) {
            // A refused directory must not surface as an event of either kind; it shows in the
            // walk's counter alone.
            QVERIFY(e.kind != ScanWalk::Kind::Failed && e.kind != ScanWalk::Kind::NoDisk);
            if (e.kind == ScanWalk::Kind::File)
                files << e.file.name;
        }
        QCOMPARE(files, QStringList{"in.tmp"});
        QCOMPARE(walk.permissionSkipped(), 1);
    }

    void unreadableDirectoryOnDisk() {
        test::FakePlatform p;
        makeFile(path("P/locked/in.tmp"));
        makeFile(path("P/open/in.tmp"));
        // Takes every permission away, so that the refusal comes from the system and not from a
        // lister made for the test.
        QVERIFY(QFile::setPermissions(path("P/locked"), QFileDevice::Permissions()));
        // For root the directory can still be read, and the file shows up in this list.
        const bool bypassed = !QDir(path("P/locked")).entryList(QDir::Files).isEmpty();
        if (bypassed) {
            // The permissions are given back before leaving, since QSKIP returns at once and the
            // directory has to be emptied later.
            QFile::setPermissions(path("P/locked"), QFileDevice::ReadOwner |
                                                        QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner);
            QSKIP(
                "running with the right to read every directory (root): permission bits do "
                "not stop reading here");
        }
        ScanWalk walk(plan({"P"}), platform().files(), *p.volumes);
        QStringList events;
        for (auto e = walk.next(); e.kind != ScanWalk::Kind::End; e = walk.next())
            if (e.kind == ScanWalk::Kind::File)
                events << e.path.mid(tmp.path().size() + 1);
        // Done ahead of the checks: a failing QCOMPARE returns from the test and would leave a
        // directory behind that cannot be cleared.
        QFile::setPermissions(path("P/locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner);
        QCOMPARE(events, QStringList{"P/open"});
        QCOMPARE(walk.permissionSkipped(), 1);
    }

    // Links to directories are never followed; a link whose name matches is
    // listed as itself, whatever it points at, loops included.
    void symbolicLinks() {
        test::FakePlatform p;
        makeFile(path("L/real/r.tmp"));
        QVERIFY(QFile::link(path("L/real"), path("L/linkdir")));
        QVERIFY(QFile::link(path("L/real"), path("L/dirlink.tmp")));
        // Points from L/real back up to L, so a walk that followed links would go round without
        // end.
        QVERIFY(QFile::link(QStringLiteral(".."), path("L/real/up")));
        // A link to itself cannot be resolved at all, yet its name matches and it has to be
        // listed.
        QVERIFY(QFile::link(QStringLiteral("loop.tmp"), path("L/loop.tmp")));
        QVERIFY(QFile::link(QStringLiteral("nowhere"), path("L/dangling.chk")));
        const QStringList events = run(plan({"L"}), platform().files(), *p.volumes);
        // "linkdir" leaves no trace: it is neither entered nor does its name match. "dirlink.tmp"
        // appears as a file although it points at a directory.
        QCOMPARE(events, (QStringList{"cluster / 4096", "dir L", "file L/dangling.chk",
                                      "file L/dirlink.tmp", "file L/loop.tmp", "dir L/real",
                                      "file L/real/r.tmp"}));
        // Asks the lister directly, because the strings from run() do not carry a file's size and
        // attributes.
        const auto listing =
            platform().files().listDirectory(path("L"), *WildcardSet::parse(Patterns), {});
        QVERIFY(listing.ok());
        const FileStat& dirLink = listing->files[1].stat;
        // The size of a symbolic link is the length in bytes of the path stored in it, which shows
        // that the link was examined and not its target.
        QCOMPARE(dirLink.size, qint64(path("L/real").toUtf8().size()));
        QVERIFY(!(dirLink.attributes & Attr::Directory));
    }

    // The walk reads each directory inside the one it read above it, so a
    // directory swapped for a link in between leads nowhere, whether the
    // directory above is still open or must be found again by its path.
    void directorySwappedForALinkLeadsNowhere_data() {
        QTest::addColumn<bool>("descriptorsKept");
        QTest::newRow("directories kept open") << true;
        QTest::newRow("no descriptor to spare") << false;
    }
    // X holds a "b" as well, so a walk that went through the new link would find X/b/outside.tmp
    // under the name W/a/b.
    void directorySwappedForALinkLeadsNowhere() {
        QFETCH(bool, descriptorsKept);
        test::FakePlatform p;
        makeFile(path("W/a/b/in.tmp"));
        makeFile(path("W/a/b/c/deeper.tmp"));
        makeFile(path("X/b/outside.tmp"));
        makeFile(path("X/b/c/outside.tmp"));
        // The 0 leaves the lister no directories to keep open, so it has to find the way down by
        // path again.
        auto lister = descriptorsKept ? std::make_unique<SwappingLister>()
                                      : std::make_unique<SwappingLister>(0);
        lister->swapped = path("W/a");
        lister->target = path("X");
        // W/a was read before the swap and is reported as usual. Its subdirectory b then fails
        // with 76, the same result in both rows, and nothing from X appears.
        QCOMPARE(run(plan({"W"}), *lister, *p.volumes),
                 (QStringList{"cluster / 4096", "dir W", "dir W/a", "failed W/a/b 76"}));
        // Confirms that the swap took place, so the failure above was not caused by something
        // else.
        QVERIFY(QFileInfo(path("W/a")).isSymLink());
    }

    // Without the swap, a walk that cannot keep directories open lists the
    // same as one that can.
    void walkWithoutSpareDescriptorsListsTheSame() {
        test::FakePlatform p;
        // Six directories with ten subdirectories each, so every directory on the way is needed
        // again for several below it.
        for (int i = 0; i < 60; ++i)
            makeFile(path(QStringLiteral("T/%1/%2/f.tmp").arg(i % 6).arg(i)));
        LinuxFileLister none(0);
        // Compares the two walks with each other; the second uses the platform's own lister.
        QCOMPARE(run(plan({"T"}), none, *p.volumes),
                 run(plan({"T"}), platform().files(), *p.volumes));
    }

    // The user's trash is never walked: the home trash and the volume's own
    // trash directories for this user.
    void trashDirectoriesAreNotEntered() {
        test::FakePlatform p;
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        // Runs on each way out of the test, including a failed check that returns early, so that
        // later tests do not see the changed variable.
        const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_HOME", dataHome); });
        // Moves the home trash inside the tree being walked, to C/home/share/Trash.
        qputenv("XDG_DATA_HOME", QFile::encodeName(path("C/home/share")));
        const QString uid = QString::number(::getuid());
        // Two kinds of near miss must be kept: a file beside the Trash directory, and the trash of
        // another user whose number begins with this one's. With uid 1000 that is ".Trash-10001",
        // which a plain prefix test would skip as well.
        for (const QString& f :
             {QStringLiteral("C/keep.tmp"), QStringLiteral("C/home/share/Trash/files/a.tmp"),
              QStringLiteral("C/home/share/kept.tmp"), ".Trash-" + uid + "/files/b.tmp",
              ".Trash/" + uid + "/files/c.tmp", ".Trash-" + uid + "1/files/other.tmp"})
            makeFile(path(f.startsWith('.') ? "C/" + f : f));
        p.volumes->list = {{QStringLiteral("/"), DriveType::Fixed}, {path("C"), DriveType::Fixed}};
        auto pl = plan({"C"});
        pl.rootsAreVolumes = true;
        // Only the file lines are compared; the hidden directory of the other user is entered and
        // sorts before "home".
        QCOMPARE(run(pl, platform().files(), *p.volumes).filter(QStringLiteral("file ")),
                 (QStringList{"file C/keep.tmp", "file C/.Trash-" + uid + "1/files/other.tmp",
                              "file C/home/share/kept.tmp"}));
    }

    // Runs the program as a whole, so it needs the path of the executable from the environment and
    // is skipped without it.
    void listCommandSkipsTheHomeTrash() {
        const QString exe = qEnvironmentVariable("MORVANTIS_EXE");
        if (exe.isEmpty())
            QSKIP("MORVANTIS_EXE is not set");
        QTemporaryDir home;
        makeOldFile(path("tree/x.tmp"));
        makeOldFile(path("tree/share/Trash/files/y.tmp"));
        makeOldFile(path("tree/share/Trash/files/dir/z.tmp"));
        QProcess list;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Points the program at an empty directory of its own for its home.
        env.insert(QStringLiteral("MORVANTIS_HOME"), home.path());
        // Makes tree/share/Trash the home trash, so y.tmp and z.tmp have to be missing from the
        // output.
        env.insert(QStringLiteral("XDG_DATA_HOME"), path("tree/share"));
        list.setProcessEnvironment(env);
        list.start(exe, {"--list", "complete", "--root", path("tree")});
        QVERIFY(list.waitForFinished(60000));
        QCOMPARE(list.exitCode(), 0);
        const QList<QByteArray> lines = list.readAllStandardOutput().split('\n');
        // One line that ends in a newline splits into two parts, the line and an empty rest. A
        // second file would make it three.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith("x.tmp\t"), lines[0].constData());
    }

    // Names and directories with blanks at either end are printed as they
    // are: trimmed, "dir /a.tmp" would name another existing file.
    void listCommandPrintsNamesAsTheyAre() {
        const QString exe = qEnvironmentVariable("MORVANTIS_EXE");
        if (exe.isEmpty())
            QSKIP("MORVANTIS_EXE is not set");
        QTemporaryDir home;
        // "dir " and "dir" are two directories, each with an a.tmp, so a trimmed name would show
        // up as a duplicate of the other file.
        const QStringList files{"blanks/dir /a.tmp", "blanks/dir/a.tmp", "blanks/ lead.tmp",
                                "blanks/  both  /b.tmp"};
        for (const QString& f : files)
            makeOldFile(path(f));
        QProcess list;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MORVANTIS_HOME"), home.path());
        list.setProcessEnvironment(env);
        list.start(exe, {"--list", "complete", "--root", path("blanks")});
        QVERIFY(list.waitForFinished(60000));
        QCOMPARE(list.exitCode(), 0);
        QStringList printed;
        // Fields are separated by tabs: the first is the name and the fourth the directory. Joined
        // again they must give the exact path, blanks included.
        for (const QByteArray& line : list.readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                printed << QString::fromUtf8(line.split('\t')[3] + '/' + line.split('\t')[0]);
        QStringList expected;
        for (const QString& f : files)
            expected << path(f);
        // Both lists are sorted because the order of the output is not what is tested here.
        printed.sort();
        expected.sort();
        QCOMPARE(printed, expected);

        // Output that cannot be written fails the command.
        if (!QFileInfo::exists("/dev/full"))
            QSKIP("no /dev/full here");
        // Each write to /dev/full fails as if the disk had no space left.
        QProcess full;
        full.setProcessEnvironment(env);
        full.setStandardOutputFile("/dev/full");
        full.start(exe, {"--list", "complete", "--root", path("blanks")});
        QVERIFY(full.waitForFinished(60000));
        // The program has to end by itself with an error code and a message; a crash would also
        // give a result other than 0.
        QCOMPARE(full.exitStatus(), QProcess::NormalExit);
        QCOMPARE(full.exitCode(), 1);
        QVERIFY(full.readAllStandardError().contains("could not be written"));
    }

    void listerErrorCodes() {
        test::FakePlatform p;
        makeFile(path("E/file.tmp"));
        QDir().mkpath(path("E/sub"));
        QVERIFY(QFile::link(path("E/sub"), path("E/link")));
        FileLister& files = platform().files();
        // A missing path, a plain file and a link to a directory all give the same code, as none
        // of them is a directory that can be listed under that name.
        QCOMPARE(files.listDirectory(path("E/missing"), {}, {}).failure().code, Err::PathNotFound);
        QCOMPARE(files.listDirectory(path("E/file.tmp"), {}, {}).failure().code, Err::PathNotFound);
        QCOMPARE(files.listDirectory(path("E/link"), {}, {}).failure().code, Err::PathNotFound);
        // A pattern is matched against a single name, so one with a slash in it is refused; the
        // empty element before it does no harm.
        QCOMPARE(files.matchingFiles(path("E"), QStringLiteral(";a/b")).failure().code,
                 Err::InvalidPropertyValue);
        QCOMPARE(files.matchingFiles(path("E"), Patterns).valueOr({}), QStringList{"file.tmp"});
        // The link is left out here, and the subdirectory comes back with its full path.
        QCOMPARE(files.subdirectories(path("E")).valueOr({}), QStringList{path("E/sub")});
        QCOMPARE(files.stat(path("E/missing")).failure().code, Err::FileNotFound);
        // An empty path is told apart from a path that leads to nothing.
        QCOMPARE(files.stat(QString()).failure().code, Err::BadFileName);
        // isDirectory() follows the link, unlike the listing above, which refused the same path.
        QVERIFY(files.isDirectory(path("E/link")));
    }

    // A root given as a link to a directory is the user's own path: it is read.
    void expressListsOnlyTheRootsOwnFiles() {
        test::FakePlatform p;
        makeFile(path("tmp/t.tmp"));
        makeFile(path("tmp/sub/s.tmp"));
        makeFile(path("var/v.chk"));
        QVERIFY(QFile::link(path("var"), path("vartmp")));
        auto pl = plan({"tmp", "gone", "vartmp"});
        // Without descending, tmp/sub is neither entered nor reported.
        pl.descend = false;
        // The missing root is reported first, although it stands second in the plan, and the
        // others are still walked. The linked root keeps the name it was given, "vartmp", and is
        // not renamed to its target.
        QCOMPARE(run(pl, platform().files(), *p.volumes),
                 (QStringList{"failed gone 76", "cluster / 4096", "dir tmp", "file tmp/t.tmp",
                              "dir vartmp", "file vartmp/v.chk"}));
    }

    void refusedPatternEndsTheWalkAtOnce() {
        test::FakePlatform p;
        makeFile(path("A/a.tmp"));
        auto pl = plan({"A"});
        pl.patterns = QStringList{"*.tmp", "bad/pattern"};
        // One bad pattern is enough: the valid "*.tmp" beside it lists nothing, and neither a
        // cluster nor a directory line comes out.
        QCOMPARE(run(pl, platform().files(), *p.volumes), QStringList{"refused 380"});
    }

    void attributesAndLargeSizes() {
        test::FakePlatform p;
        makeFile(path("F/.hidden.tmp"));
        // 5 << 30 is 5368709120 bytes, more than 32 bits can hold, so a size cut short on the way
        // would show.
        makeFile(path("F/big.tmp"), 5LL << 30);  // sparse
        makeFile(path("F/ro.tmp"), 3);
        QVERIFY(QFile::setPermissions(path("F/ro.tmp"), QFileDevice::ReadOwner));
        ScanWalk walk(plan({"F"}), platform().files(), *p.volumes);
        QMap<QString, FileStat> stats;
        for (auto e = walk.next(); e.kind != ScanWalk::Kind::End; e = walk.next())
            if (e.kind == ScanWalk::Kind::File)
                stats[e.file.name] = e.file.stat;
        QCOMPARE(stats.size(), 3);
        // The leading dot alone makes the file hidden, and nothing else may be set.
        QCOMPARE(stats[".hidden.tmp"].attributes, Attr::Hidden);
        QCOMPARE(stats["big.tmp"].size, 5LL << 30);
        QCOMPARE(stats["big.tmp"].attributes, quint8(0));
        // The owner may read but not write, which is reported as read-only.
        QCOMPARE(stats["ro.tmp"].attributes, Attr::ReadOnly);
        QCOMPARE(stats["ro.tmp"].size, 3);
        QVERIFY(stats["ro.tmp"].lastWrite().isValid());
        QCOMPARE(stats["ro.tmp"].lastWrite().timeSpec(), Qt::LocalTime);
    }

    // A directory whose entries take several reads is read to its end.
    void largeDirectoryIsReadToItsEnd() {
        test::FakePlatform p;
        QDir().mkpath(path("Big/last"));
        QStringList expected{"cluster / 4096", "dir Big"};
        // Each name takes 51 bytes, so 3000 of them come to about 150 kB. Every second one ends in
        // ".txt" and must be read past without being listed, which leaves 1500 matches.
        for (int i = 0; i < 3000; ++i) {
            const QString name = QStringLiteral("a-name-long-enough-to-fill-the-buffer-soon-%1.%2")
                                     .arg(i, 4, 10, QLatin1Char('0'))
                                     .arg(i % 2 ? QStringLiteral("txt") : QStringLiteral("tmp"));
            makeFile(path("Big/" + name));
            if (i % 2 == 0)
                expected << "file Big/" + name;
        }
        makeFile(path("Big/last/x.tmp"));
        // The subdirectory was made before the files; it has to be found wherever among the
        // entries it is stored.
        expected << "dir Big/last"
                 << "file Big/last/x.tmp";
        QCOMPARE(run(plan({"Big"}), platform().files(), *p.volumes), expected);
    }

    // Directories are read by their names as bytes and named by the walk only
    // when it enters them: a name that is not UTF-8 still leads to its files,
    // and sorts by its bytes.
    void directoriesWithOddNamesLeadToTheirFiles() {
        test::FakePlatform p;
        QVERIFY(QDir().mkpath(path("N")));
        // From here on the paths are built as bytes, because a QString could not be relied on to
        // carry 0xff and 0xfe unchanged.
        const QByteArray top = toNativePath(path("N"));
        // A parent stands before its child, as mkdir() makes one level at a time.
        for (const QByteArray& dir : {QByteArray("/A"), QByteArray("/b\xff\xfe"),
                                      QByteArray("/b\xff\xfe/sub"), QByteArray("/caf\xc3\xa9")})
            QVERIFY(::mkdir(top + dir, 0755) == 0);
        for (const QByteArray& file : {QByteArray("/A/y.tmp"), QByteArray("/b\xff\xfe/sub/x.tmp"),
                                       QByteArray("/caf\xc3\xa9/z.tmp")}) {
            const int fd = ::open(top + file, O_CREAT | O_WRONLY, 0644);
            QVERIFY(fd >= 0);
            ::close(fd);
        }
        // Removed by their bytes: QDir cannot name them.
        const auto remove = qScopeGuard([&] {
            // Files go first and then the directories from the inside out, since rmdir() removes
            // only empty ones.
            for (const char* file : {"/A/y.tmp", "/b\xff\xfe/sub/x.tmp", "/caf\xc3\xa9/z.tmp"})
                ::unlink(top + file);
            for (const char* dir : {"/A", "/b\xff\xfe/sub", "/b\xff\xfe", "/caf\xc3\xa9"})
                ::rmdir(top + dir);
        });
        QList<QByteArray> events;
        ScanWalk walk(plan({"N"}), platform().files(), *p.volumes);
        for (auto e = walk.next(); e.kind != ScanWalk::Kind::End; e = walk.next()) {
            // Cutting off the top directory leaves nothing for N itself, hence the event "dir "
            // with an empty name.
            const QByteArray dir = toNativePath(e.path).mid(top.size());
            if (e.kind == ScanWalk::Kind::Directory)
                events << "dir " + dir;
            if (e.kind != ScanWalk::Kind::File)
                continue;
            events << "file " + dir + '/' + toNativePath(e.file.name);
            // The path put together from the event must lead back to the file on disk, not merely
            // look right in the list.
            QVERIFY(platform().files().stat(e.path + QLatin1Char('/') + e.file.name).ok());
        }
        // "b" sorts before "c" whatever bytes follow it. The "sub" directory lies one level deeper
        // and so comes after the files of the last directory above.
        QCOMPARE(events, (QList<QByteArray>{"dir ", "dir /A", "file /A/y.tmp", "dir /b\xff\xfe",
                                            "dir /caf\xc3\xa9", "file /caf\xc3\xa9/z.tmp",
                                            "dir /b\xff\xfe/sub", "file /b\xff\xfe/sub/x.tmp"}));
    }

    // Odd names and deep paths: the walk lists them and nothing breaks.
    void oddNamesAndDeepPaths() {
        test::FakePlatform p;
        QDir().mkpath(path("O"));
        const QByteArray dir = toNativePath(path("O"));
        const QByteArray odd[] = {QByteArray("new\nline.tmp"), QByteArray("bad\xff\xfe.tmp"),
                                  QByteArray("caf\xc3\xa9.TMP")};
        for (const QByteArray& name : odd) {
            const int fd = ::open(dir + '/' + name, O_CREAT | O_WRONLY, 0644);
            QVERIFY(fd >= 0);
            ::close(fd);
        }
        // A chain of directories deeper than one system call takes as a path,
        // made and removed through descriptors for the same reason.
        const QByteArray component(200, 'd');
        // Keeps one descriptor for each level, with index 0 for O itself; all stay open until the
        // end because the clean-up works from them.
        std::vector<int> chain{::open(dir.constData(), O_RDONLY | O_DIRECTORY)};
        for (int level = 0; level < 30; ++level) {
            // A failed openat() leaves -1 here and is caught on the next round; after the last
            // round the check on the leaf catches it.
            QVERIFY(chain.back() >= 0);
            QVERIFY(::mkdirat(chain.back(), component.constData(), 0755) == 0);
            chain.push_back(::openat(chain.back(), component.constData(), O_RDONLY | O_DIRECTORY));
        }
        const int leaf = ::openat(chain.back(), "deep.tmp", O_CREAT | O_WRONLY, 0644);
        QVERIFY(leaf >= 0);
        ::close(leaf);
        const auto removeChain = qScopeGuard([&] {
            for (const QByteArray& name : odd)
                ::unlinkat(chain[0], name.constData(), 0);
            ::unlinkat(chain.back(), "deep.tmp", 0);
            // Works from the deepest level upward: each directory is closed and then removed
            // through its parent's descriptor, which is still open at that point. Index 0 has no
            // parent in the chain and is only closed.
            for (size_t i = chain.size() - 1; i > 0; --i) {
                ::close(chain[i]);
                ::unlinkat(chain[i - 1], component.constData(), AT_REMOVEDIR);
            }
            ::close(chain[0]);
        });

        ScanWalk walk(plan({"O"}), platform().files(), *p.volumes);
        QList<QByteArray> names;
        QString deepest;
        for (auto e = walk.next(); e.kind != ScanWalk::Kind::End; e = walk.next()) {
            // Only the last 40 characters are shown, as the full path can be thousands long.
            QVERIFY2(e.kind != ScanWalk::Kind::Failed, qPrintable(e.path.right(40)));
            if (e.kind != ScanWalk::Kind::File)
                continue;
            names << toNativePath(e.file.name);
            // Ends up as the directory of the last file, which is the deepest one because the
            // levels come in order.
            deepest = e.path;
            const QString full = e.path + QLatin1Char('/') + e.file.name;
            // stat() hands the system the whole path at once, which Linux limits to 4096 bytes, so
            // the file at the end of the chain is not asked for this way.
            if (toNativePath(full).size() < 4000)
                QVERIFY2(platform().files().stat(full).ok(), qPrintable(full));
        }
        // The three odd names lie in O and come in the order of their bytes; deep.tmp follows from
        // thirty levels below.
        QCOMPARE(names, (QList<QByteArray>{"bad\xff\xfe.tmp", "caf\xc3\xa9.TMP", "new\nline.tmp",
                                           "deep.tmp"}));
        // Thirty components of 200 bytes with a slash each make 6030, so the path arrived uncut.
        QVERIFY(toNativePath(deepest).size() > 6000);
    }
};

QTEST_GUILESS_MAIN(WalkTest)
#include "tst_walk.moc"
