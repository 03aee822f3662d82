// SPDX-License-Identifier: GPL-3.0-or-later

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "core/command/FileOutput.h"
#include "core/command/RemovalCommand.h"
#include "core/log/ActivityLog.h"
#include "core/platform/NativePath.h"
#include "core/removal/RemovalRun.h"
#include "core/removal/TableRemovalTarget.h"
#include "core/results/Results.h"
#include "core/scan/ListCommand.h"
#include "support/FakePlatform.h"
#include "support/PlainScan.h"
#include "support/RemovalFixtures.h"
#include "support/TrashReaders.h"

using namespace mv;

namespace {

// Older than the fake session start (1998), so that the age filter lets it by.
const QDateTime OldTime(QDate(1990, 5, 6), QTime(7, 8, 9));

// Writes a file under its own bytes, with them as content and an old time.
void writeOld(const QByteArray& path) {
    // The parent directories come from the path up to its last slash. A failed check in this
    // helper leaves the helper, not the test that called it.
    QVERIFY(QDir().mkpath(fromNativePath(path.left(path.lastIndexOf('/')))));
    // Opened by its raw bytes, so that a name that is not valid UTF-8 reaches the disk unaltered.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    // With its own path as content, a file can later be recognised as the one written here,
    // wherever it was moved or restored.
    QCOMPARE(::write(fd, path.constData(), size_t(path.size())), ssize_t(path.size()));
    const qint64 seconds = OldTime.toSecsSinceEpoch();
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    // Sets both access and modification time. It has to come after the write, which would set the
    // modification time to now.
    QCOMPARE(::futimens(fd, times), 0);
    ::close(fd);
}

// Opens by raw bytes like writeOld() and hands the descriptor to QFile, which closes it. A file
// that cannot be opened gives an empty array, the same as an empty file.
QByteArray readNative(const QByteArray& path) {
    QFile f;
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0 || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return QByteArray();
    return f.readAll();
}

bool present(const QByteArray& path) {
    struct stat st {};
    // lstat() does not follow links, so a symbolic link counts as present even when its target is
    // gone.
    return ::lstat(path.constData(), &st) == 0;
}

// What one run left behind. A status of -1 means that there is no exit code: the program did not
// start, ran too long or crashed, or the output could not be captured.
struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program with its files in the fake platform's program directory
// and its trash under the fake platform's XDG_DATA_HOME.
Run runProgram(const test::FakePlatform& p, const QStringList& args) {
    Run run;
    const QString exe = qEnvironmentVariable("MORVANTIS_EXE");
    if (exe.isEmpty())
        return run;
    QProcess process;
    // The child gets a copy of this process's environment, including XDG_DATA_HOME, so both agree
    // on where the trash is.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MORVANTIS_HOME"), p.programDir());
    process.setProcessEnvironment(env);
    process.start(exe, args);
    // Also false when the program could not be started, so that case ends here with -1 as well.
    if (!process.waitForFinished(120000))
        return run;
    // After a crash exitCode() means nothing, so -1 is reported in its place.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Runs work with standard output and standard error going to files of their own.
Run captured(const std::function<int()>& work) {
    // The work runs inside this process. Switching the descriptors themselves catches what is
    // written through stdio as well as direct writes to them.
    Run run;
    QTemporaryFile out, err;
    if (!out.open() || !err.open())
        return run;
    // Text already buffered belongs to the real output; without this flush it would end up in the
    // capture files.
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = ::dup(STDOUT_FILENO);
    const int savedErr = ::dup(STDERR_FILENO);
    ::dup2(out.handle(), STDOUT_FILENO);
    ::dup2(err.handle(), STDERR_FILENO);
    run.status = work();
    // Flushed before the descriptors go back, or the last buffered text of the work would miss the
    // capture files.
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(savedOut, STDOUT_FILENO);
    ::dup2(savedErr, STDERR_FILENO);
    ::close(savedOut);
    ::close(savedErr);
    // Read by name through a new descriptor, which starts at the beginning; the temporary file's
    // own one shares its position with the redirected output and stands at the end.
    run.out = test::readFile(out.fileName());
    run.err = test::readFile(err.fileName());
    return run;
}

// The log's lines from the first removal entry on, without their dates.
QStringList removalEntries(const QStringList& lines) {
    QStringList entries;
    bool inRemoval = false;
    for (const QString& line : lines) {
        // The date ends at the first run of five spaces. If that run starts at index 10, the text
        // begins at 15; a line without one is kept whole.
        const qsizetype at = line.indexOf(QLatin1String("     "));
        const QString text = at < 0 ? line : line.mid(at + 5);
        // Once set, the flag stays set, so the totals that follow the removed files are collected
        // too.
        inRemoval = inRemoval || text.startsWith(QLatin1String("Permanently Deleted")) ||
                    text.startsWith(QLatin1String("Sent to Recycle Bin"));
        if (inRemoval)
            entries << text;
    }
    return entries;
}

// The log ends its lines with CR LF; splitting on the pair leaves no stray CR in the text, and
// empty lines are dropped.
QStringList fileLines(const QString& path) {
    return QString::fromUtf8(test::readFile(path))
        .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

}  // namespace

// --trash and --delete on real trees: they remove what --list prints, through
// the window's removal, and say what they could not remove.
class CommandLineTest : public QObject {
    Q_OBJECT

  private slots:
    // Applies to each test here, including those that call the removal within this process.
    void init() {
        if (qEnvironmentVariableIsEmpty("MORVANTIS_EXE"))
            QSKIP("MORVANTIS_EXE is not set");
    }

    // Both gio and trash-restore stand for a --trash run; they differ in the tool that brings the
    // files back afterwards.
    void removesExactlyTheListedFiles_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("delete") << "delete";
        QTest::newRow("trash, restored by gio") << "gio";
        QTest::newRow("trash, restored by trash-restore") << "trash-restore";
    }
    void removesExactlyTheListedFiles() {
        QFETCH(QString, mode);
        test::FakePlatform p;
        QTemporaryDir tree;
        const QByteArray root = toNativePath(tree.path());
        // Besides two plain names there is one with a line break, one with a byte that is not
        // UTF-8 and one with a terminal escape sequence.
        const QList<QByteArray> matching{root + "/a.tmp", root + "/sub/b.tmp",
                                         root + "/new\nline.tmp", root + "/bad\xff.tmp",
                                         root + "/esc\x1b[2J.tmp"};
        const QList<QByteArray> others{root + "/keep.txt", root + "/sub/prog.exe"};
        for (const QByteArray& path : matching + others)
            writeOld(path);
        // Too new for the age filter.
        test::writeFile(fromNativePath(root + "/fresh.tmp"));

        const QStringList scan{"complete", "--root", tree.path()};
        const Run listed = runProgram(p, QStringList{"--list"} + scan);
        QCOMPARE(listed.status, 0);
        // Five files must give five line ends, although one name holds a line break itself: it may
        // not be printed as it is.
        QCOMPARE(listed.out.count('\n'), matching.size());
        const Run removed =
            runProgram(p, QStringList{mode == "delete" ? "--delete" : "--trash"} + scan);
        QCOMPARE(removed.status, 0);
        // The removal prints the same lines in the same order as the listing did.
        QCOMPARE(removed.out, listed.out);
        QVERIFY2(removed.err.isEmpty(), removed.err.constData());
        for (const QByteArray& path : matching)
            QVERIFY2(!present(path), path.constData());
        for (const QByteArray& path : others + QList<QByteArray>{root + "/fresh.tmp"})
            QVERIFY2(present(path), path.constData());
        if (mode == "delete")
            return;

        // Each file's .trashinfo names where it was, byte for byte.
        const QByteArray info = qgetenv("XDG_DATA_HOME") + "/Trash/info";
        // A set, because readdir() returns entries in no fixed order.
        QSet<QByteArray> trashed;
        DIR* dir = ::opendir(info.constData());
        QVERIFY(dir);
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            const QByteArray text = readNative(info + '/' + entry->d_name);
            // The 6 skips the line break and "Path=". In "[Trash Info]\nPath=/a%20b" the break is
            // at 12, so the value starts at 18 and decodes to "/a b".
            const qsizetype at = text.indexOf("\nPath=") + 6;
            trashed << QByteArray::fromPercentEncoding(text.mid(at, text.indexOf('\n', at) - at));
        }
        ::closedir(dir);
        QCOMPARE(trashed, QSet<QByteArray>(matching.begin(), matching.end()));
        test::restoreAllFromTrash(mode, int(trashed.size()));
        for (const QByteArray& path : matching) {
            // gio restores a name that is not UTF-8 or holds a control
            // character under its escaped display form, trash-restore one that
            // is not UTF-8 with U+FFFD for its bad bytes: the .trashinfo above
            // holds them exactly.
            const bool utf8 = QString::fromUtf8(path).toUtf8() == path;
            // The cast matters where char is signed: 0xff would be -1 there and pass for a control
            // character.
            const bool control =
                std::any_of(path.begin(), path.end(), [](char c) { return uchar(c) < 0x20; });
            // With gio this leaves a.tmp and sub/b.tmp to compare; trash-restore also has to bring
            // back the names with the line break and the escape.
            if (!utf8 || (mode == "gio" && control))
                continue;
            // The content is the original path, so this checks both the place and the bytes.
            QCOMPARE(readNative(path), path);
        }
    }

    // A file changed, swapped for a link or made unremovable between the scan
    // and its removal stays as it is and is named with its reason; the others go.
    void aFileChangedSinceTheScanIsKept_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("changed") << "changed";
        QTest::newRow("swapped for a link") << "link";
        QTest::newRow("made unremovable") << "frozen";
    }
    void aFileChangedSinceTheScanIsKept() {
        QFETCH(QString, change);
        test::FakePlatform p;
        QTemporaryDir tree;
        const QByteArray root = toNativePath(tree.path());
        // The victim has a directory to itself, which can be frozen without holding back
        // other.tmp.
        const QByteArray victim = root + "/stuck/victim.tmp";
        const QByteArray target = root + "/elsewhere.txt";
        writeOld(root + "/other.tmp");
        writeOld(victim);
        writeOld(target);
        // Declared outside the callback, so that the directory stays frozen until the removal has
        // ended.
        std::unique_ptr<test::FrozenDirectory> frozen;

        CommandScan scan;
        scan.roots = {tree.path()};
        FileOutput output(OutputForm::Lines);
        const Run run = captured([&] {
            // The callback gets the files once the scan is done, so a change made at its start
            // falls between scan and removal.
            return runCommandScan(scan, [&](ScannedFiles& files) {
                if (change == "changed") {
                    QFile f(fromNativePath(victim));
                    if (f.open(QIODevice::Append))
                        f.write("more");
                } else if (change == "link") {
                    ::unlink(victim.constData());
                    if (::symlink(target.constData(), victim.constData()) != 0)
                        return -1;
                } else {
                    frozen =
                        std::make_unique<test::FrozenDirectory>(fromNativePath(root + "/stuck"));
                }
                return removeScannedFiles(RemovalKind::Delete, files, output);
            });
        });
        if (frozen && !frozen->ok())
            QSKIP("the directory cannot be frozen here");
        // Thawed before the checks, and before the temporary tree has to be deleted with the
        // victim in it.
        frozen.reset();
        // One file left behind is enough for status 1, even though the other was removed.
        QCOMPARE(run.status, 1);
        QVERIFY(!present(root + "/other.tmp"));
        QVERIFY(run.out.startsWith("other.tmp\t"));
        QCOMPARE(run.out.count('\n'), 1);
        QVERIFY2(run.err.contains("morvantis: not removed: ") && run.err.contains(victim),
                 run.err.constData());
        // The link must still be there and the file it points to must keep its content, so the
        // removal neither replaced nor followed it.
        if (change == "link") {
            QVERIFY(QFileInfo(fromNativePath(victim)).isSymLink());
            QCOMPARE(test::readFile(fromNativePath(target)), target);
        } else {
            // A prefix is compared because the changed file has "more" after its path; the frozen
            // one holds the path alone.
            QVERIFY(test::readFile(fromNativePath(victim)).startsWith(victim));
        }
        const QStringList log = fileLines(ActivityLog::filePath());
        QVERIFY(log.filter(QStringLiteral("victim.tmp")).isEmpty());
        // The one removed file holds just its path, yet it counts as 4 KB; the kept file adds
        // nothing to the total.
        QCOMPARE(log.filter(QStringLiteral("Morvantis recovered 4 KB")).size(), 1);
    }

    // A request to stop ends a removal after the files handed over so far:
    // those are gone, logged and counted, the others stay.
    void aStopEndsTheRemovalAfterItsBatch() {
        test::FakePlatform p;
        QTemporaryDir tree;
        for (int i = 0; i < 2500; ++i)
            writeOld(toNativePath(tree.path() + QStringLiteral("/f%1.tmp").arg(i)));
        CommandScan scan;
        scan.roots = {tree.path()};
        // Lifts the cap on the number of files, which would otherwise end the scan long before
        // 2500 when Optimize is on.
        scan.noLimit = true;
        FileOutput output(OutputForm::Null);
        const Run run = captured([&] {
            return runCommandScan(scan, [&](ScannedFiles& files) {
                // Asks for a stop each time it is polled. Since 2000 files are gone all the same,
                // the request is first heeded after a full batch, and 2500 - 2000 = 500 stay.
                files.pollStop = [] { return true; };
                return removeScannedFiles(RemovalKind::Delete, files, output);
            });
        });
        // Stopping on request is not a failure, so the status is 0.
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out.count('\0'), 2000);
        QCOMPARE(QDir(tree.path()).entryList(QDir::Files).size(), 500);
        const QStringList log = fileLines(ActivityLog::filePath());
        QCOMPARE(log.filter(QStringLiteral("Total files permanently Deleted: 2000")).size(), 1);
    }

    // The command line's removal leaves the log entries the window's does.
    void logLinesAreTheWindows() {
        test::FakePlatform p;
        QTemporaryDir tree;
        const QByteArray root = toNativePath(tree.path());
        // The second name ends in a space, which is why both scans use the pattern *.tmp* with a
        // second star.
        const QList<QByteArray> files{root + "/a.tmp", root + "/sub/b b.tmp ", root + "/big.tmp"};
        const auto makeTree = [&] {
            for (const QByteArray& path : files)
                writeOld(path);
            QFile big(fromNativePath(root + "/big.tmp"));
            QVERIFY(big.open(QIODevice::Append));
            big.write(QByteArray(100000, 'x'));
            big.close();
            // Opened again to set the time: the append has made the file new, and the age filter
            // would leave it out. Closing first makes sure that no buffered write follows and
            // changes the time once more.
            QVERIFY(big.open(QIODevice::ReadWrite));
            QVERIFY(big.setFileTime(OldTime, QFileDevice::FileModificationTime));
        };
        makeTree();
        Results results;
        plainScan(tree.path(), QStringLiteral("*.tmp*"), results.table());
        QCOMPARE(results.table().rowCount(), files.size());
        results.selection().selectAllFromMenu();
        ActivityLog windowLog;
        RemovalHooks hooks;
        TableRemovalTarget target(results, hooks);
        // Answers the question that the window's removal asks before it deletes.
        p.messages->answers = {Answer::Yes};
        runRemoval(RemovalKind::Delete, target, windowLog);
        const QStringList byWindow = removalEntries(windowLog.lines());

        // The window's entries are already copied, so the log file can go; what it holds later
        // comes from the command alone.
        QFile::remove(ActivityLog::filePath());
        makeTree();
        const Run run =
            runProgram(p, {"--delete", "complete", "--root", tree.path(), "--pattern", "*.tmp*"});
        QCOMPARE(run.status, 0);
        const QStringList byCommand = removalEntries(fileLines(ActivityLog::filePath()));
        // The same entries and totals; the files in the order each listed them.
        QCOMPARE(byCommand.size(), byWindow.size());
        QCOMPARE(QSet<QString>(byCommand.begin(), byCommand.end()),
                 QSet<QString>(byWindow.begin(), byWindow.end()));
        // Skips the one entry per file, three here; the totals after them must also match in
        // order.
        QCOMPARE(byCommand.mid(files.size()), byWindow.mid(files.size()));
    }

    // The expected status is 0 when the run did its work, 1 when a root could not be scanned, 2
    // when the arguments are refused and nothing is removed, and 3 when the cap ended the scan. In
    // the arguments "@" stands for the tree and --optimize is a mark for the test itself.
    void exitStatuses_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QByteArray>("said");
        QTest::newRow("every file removed") << QStringList{"--delete"} << 0 << 600 << QByteArray();
        QTest::newRow("a missing root: the others still go")
            << QStringList{"--delete", "--root", "/nonexistent/dir"} << 1 << 600
            << QByteArray("morvantis: /nonexistent/dir: No such file or directory");
        QTest::newRow("a file as root") << QStringList{"--trash", "--root", "@/f0000.tmp"} << 1
                                        << 600 << QByteArray("f0000.tmp: Not a directory");
        QTest::newRow("stopped at the Optimize cap")
            << QStringList{"--delete", "--optimize"} << 3 << 500
            << QByteArray("morvantis: the scan stopped at 500 files");
        QTest::newRow("the cap lifted")
            << QStringList{"--trash", "--optimize", "--no-limit"} << 0 << 600 << QByteArray();
        QTest::newRow("bad arguments") << QStringList{"--delete", "--older-than", "0d"} << 2 << 0
                                       << QByteArray("usage: morvantis --list|--trash|--delete");
        QTest::newRow("a pattern the editor refuses")
            << QStringList{"--trash", "--pattern", "*.*"} << 2 << 0
            << QByteArray("You have entered an invalid extension.");
    }
    void exitStatuses() {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(int, removed);
        QFETCH(QByteArray, said);
        test::FakePlatform p;
        QTemporaryDir tree;
        // The number is padded to four digits, so 7 gives f0007.tmp and the f0000.tmp named in the
        // data exists.
        for (int i = 0; i < 600; ++i)
            writeOld(
                toNativePath(tree.path() + QStringLiteral("/f%1.tmp").arg(i, 4, 10, QChar('0'))));
        // The settings say whether Optimize is on.
        const bool optimize = args.removeAll(QStringLiteral("--optimize")) > 0;
        QTemporaryDir empty;
        // A run over an empty directory makes the program write its settings file, which can then
        // be edited.
        QCOMPARE(runProgram(p, {"--list", "complete", "--root", empty.path()}).status, 0);
        QByteArray settings = test::readFile(p.pathInProgramDir("mrvnts.cfg"));
        // Guards the edit below: if the text were not found, the replacement would silently change
        // nothing.
        QVERIFY(settings.contains("\"NumFiles = True\"\r\n"));
        if (!optimize)
            settings.replace("\"NumFiles = True\"", "\"NumFiles = False\"");
        test::writeFile(p.pathInProgramDir("mrvnts.cfg"), settings);
        args.replaceInStrings(QStringLiteral("@"), tree.path());

        // The mode stays first and the tree goes in after it: --trash --root @/f0000.tmp becomes
        // --trash complete --root, the tree, then the second --root with the file in the tree.
        const Run run = runProgram(
            p, args.mid(0, 1) + QStringList{"complete", "--root", tree.path()} + args.mid(1));
        QCOMPARE(run.status, status);
        // The window's notice of many files goes to standard error as well.
        QVERIFY2(said.isEmpty() ? !run.err.contains("morvantis: ") : run.err.contains(said),
                 run.err.constData());
        QCOMPARE(600 - QDir(tree.path()).entryList(QDir::Files).size(), removed);
        // One line is printed for each file removed, and none for those left behind.
        QCOMPARE(run.out.count('\n'), removed);
    }

    // --pattern, --older-than and --no-limit change one run; the settings
    // file stays byte for byte.
    void overridesLeaveTheSettingsAlone() {
        test::FakePlatform p;
        QTemporaryDir tree;
        const QDateTime now = QDateTime::currentDateTime();
        // The settings list files older than 24 months before the session
        // start; --older-than 2h also a file of a year ago, not one of now.
        const QList<std::pair<QString, QDateTime>> files{
            {"old.orig", OldTime}, {"a-year.orig", now.addDays(-365)}, {"now.orig", now},
            {"old.tmp", OldTime},  {"a-year.tmp", now.addDays(-365)},
        };
        for (const auto& [name, written] : files) {
            test::writeFile(tree.path() + '/' + name);
            QFile f(tree.path() + '/' + name);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(written, QFileDevice::FileModificationTime));
        }
        QTemporaryDir empty;
        QCOMPARE(runProgram(p, {"--list", "complete", "--root", empty.path()}).status, 0);
        QByteArray settings = test::readFile(p.pathInProgramDir("mrvnts.cfg"));
        // Moves the age rule from the current session to 24 months, so that a file one year old is
        // too new for the settings but old enough for --older-than 2h.
        settings.replace("\"MultiplyTwo = Current Session\"", "\"MultiplyTwo = Month(s)\"");
        settings.replace("\"MeasureTwo = 1\"", "\"MeasureTwo = 24\"");
        test::writeFile(p.pathInProgramDir("mrvnts.cfg"), settings);
        const auto listed = [&](const QStringList& options) {
            const Run run = runProgram(
                p, QStringList{"--list", "complete", "--root", tree.path(), "--null"} + options);
            QStringList names;
            // Each path ends with a null byte, so the split leaves an empty last piece, which is
            // dropped.
            for (const QByteArray& path : run.out.split('\0'))
                if (!path.isEmpty())
                    names << QFileInfo(QString::fromUtf8(path)).fileName();
            // Sorted, so that the comparison does not depend on the order of the scan.
            names.sort();
            return names;
        };

        // The two patterns differ in case alone, and each file is still listed once. The .tmp
        // files are missing because the given patterns take the place of those in the settings.
        QCOMPARE(listed({"--pattern", "*.orig", "--pattern", "*.ORIG", "--older-than", "2h",
                         "--no-limit"}),
                 (QStringList{"a-year.orig", "old.orig"}));
        QCOMPARE(test::readFile(p.pathInProgramDir("mrvnts.cfg")), settings);
        // The settings' own rules again on the next run.
        QCOMPARE(listed({}), QStringList{"old.tmp"});
    }
};

// No window is opened here, so a QCoreApplication is enough and the test needs no display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
