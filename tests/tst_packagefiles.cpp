#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "core/platform/NativePath.h"
#include "core/platform/linux/DpkgFiles.h"
#include "core/results/ResultTable.h"
#include "core/scan/AgeFilter.h"
#include "core/scan/RestrictionTest.h"
#include "core/scan/ScanEngine.h"
#include "core/scan/ScanTexts.h"
#include "support/FakePlatform.h"
#include "support/PlainScan.h"
#include "support/RemovalFixtures.h"

using namespace mv;

// Files that installed packages own are never listed: the package lists as
// dpkg keeps them, and the scan that consults them.
class PackageFilesTest : public QObject {
    Q_OBJECT

  private slots:
    void dpkgListsAreReadWithLinksResolved() {
        QTemporaryDir t;
        const QString root = t.path();
        // A system whose /lib is a link to /usr/lib: packages still list /lib.
        test::writeFile(root + "/usr/lib/nss/libfreebl3.chk");
        QVERIFY(QFile::link("usr/lib", root + "/lib"));
        test::writeFile(root + "/info/libnss3:amd64.list",
                        (root + "/lib\n" + root + "/lib/nss/libfreebl3.chk\n" + root +
                         "/usr/share/doc/x/changelog.gz\n")
                                .toUtf8() +
                            "/usr/lib/bad\xff.chk\n");
        test::writeFile(root + "/info/libnss3:amd64.md5sums", (root + "/not/a/path\n").toUtf8());

        const auto owned = DpkgFiles(root + "/info").ownedFiles(everyName());
        QVERIFY(owns(*owned, root + "/usr/lib/nss/libfreebl3.chk"));
        QVERIFY(owns(*owned, root + "/usr/share/doc/x/changelog.gz"));
        QVERIFY(owns(*owned, fromNativePath(QByteArray("/usr/lib/bad\xff.chk"))));
        QVERIFY(!owns(*owned, root + "/not/a/path"));
        // The same name elsewhere, or only the linked directory's own name.
        QVERIFY(!owns(*owned, root + "/usr/libfreebl3.chk"));
        QVERIFY(!owns(*owned, root + "/usr/share/doc/changelog.gz"));
        QVERIFY(!owns(*owned, root + "/usr/lib/changelog.gz"));
        QCOMPARE(owned->size(), 4);
        QCOMPARE(DpkgFiles(root + "/no-such-dir").ownedFiles(everyName())->size(), 0);
    }

    // A package file is known by what it is, not by its path: through a bind
    // mount of its directory, and moved aside by a diversion (three lines: the
    // path, where the package's file went, the diverting package).
    void packageFilesAreKnownWhateverPathReachesThem() {
        QTemporaryDir t;
        const QString root = t.path();
        test::writeFile(root + "/usr/lib/nss/libfreebl3.chk");
        test::writeFile(root + "/usr/lib/nss/mine.chk");
        test::writeFile(root + "/usr/bin/tool");
        test::writeFile(root + "/usr/bin/tool.distrib");
        test::writeFile(
            root + "/dpkg/info/libnss3.list",
            (root + "/usr/lib/nss/libfreebl3.chk\n" + root + "/usr/bin/tool\n").toUtf8());
        test::writeFile(
            root + "/dpkg/diversions",
            (root + "/usr/bin/tool\n" + root + "/usr/bin/tool.distrib\nlocal-tool\n").toUtf8());
        const auto owned = DpkgFiles(root + "/dpkg/info").ownedFiles(everyName());
        QVERIFY(owns(*owned, root + "/usr/bin/tool"));
        QVERIFY(owns(*owned, root + "/usr/bin/tool.distrib"));
        QVERIFY(!owns(*owned, root + "/usr/lib/nss/mine.chk"));

        QVERIFY(QDir().mkpath(root + "/mnt"));
        QProcess bind;
        bind.start("mount", {"--bind", root + "/usr/lib", root + "/mnt"});
        if (!bind.waitForFinished(30000) || bind.exitCode() != 0)
            QSKIP("a bind mount needs root");
        QVERIFY(owns(*owned, root + "/mnt/nss/libfreebl3.chk"));
        QVERIFY(!owns(*owned, root + "/mnt/nss/mine.chk"));
        QProcess::execute("umount", {root + "/mnt"});
    }

    // The program over the directory of the NSS library's self-check files
    // (Debian libnss3), reached through the /lib link and through a bind
    // mount ticked as a drive: none of them is listed.
    void listCommandKnowsPackageFilesThroughLinksAndBindMounts() {
        const QString dir = QStringLiteral("/usr/lib/x86_64-linux-gnu");
        if (!QFile::exists(dir + "/libfreebl3.chk") || !QFileInfo("/lib").isSymLink())
            QSKIP("no libnss3 under a linked /lib here (Debian libnss3, merged /usr)");
        QTemporaryDir home;
        QTemporaryDir mountPoint;
        QProcess bind;
        bind.start("mount", {"--bind", dir, mountPoint.path()});
        const bool bound = bind.waitForFinished(30000) && bind.exitCode() == 0;
        QStringList roots{"/lib/x86_64-linux-gnu"};
        if (bound)
            roots << mountPoint.path();
        for (const QString& root : roots) {
            QProcess run;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("MORVANTIS_HOME", home.path());
            run.setProcessEnvironment(env);
            run.start(qEnvironmentVariable("MORVANTIS_EXE"),
                      {"--list", "complete", "--root", root});
            QVERIFY(run.waitForFinished(240000));
            QCOMPARE(run.exitCode(), 0);
            QVERIFY2(!run.readAllStandardOutput().contains(".chk\t"), qPrintable(root));
        }
        // Each run passed over the four of them as package files.
        const QString log = QString::fromUtf8(test::readFile(home.path() + "/mrvntslg.txt"));
        auto counts = QRegularExpression("Files skipped \\(part of an installed package\\): (\\d+)")
                          .globalMatch(log);
        int runs = 0;
        for (; counts.hasNext(); ++runs)
            QVERIFY(counts.next().captured(1).toInt() >= 4);
        QCOMPARE(runs, roots.size());
        if (bound)
            QProcess::execute("umount", {mountPoint.path()});
        else
            QSKIP("a bind mount needs root: only the /lib link was tried");
    }

    // Only the paths whose names the patterns match are kept, matched as the
    // lister matches them: case ignored, names as bytes.
    void onlyNamesThePatternsMatchAreKept_data() {
        QTest::addColumn<QString>("patterns");
        QTest::addColumn<QByteArrayList>("kept");
        QTest::newRow("every name")
            << ";*" << QByteArrayList{"a.tmp", "B.CHK", "c\xff.chk", "d.txt"};
        QTest::newRow("two patterns, case ignored")
            << ";*.tmp;*.chk" << QByteArrayList{"a.tmp", "B.CHK", "c\xff.chk"};
        QTest::newRow("none of them") << ";*.bak" << QByteArrayList{};
    }
    void onlyNamesThePatternsMatchAreKept() {
        QFETCH(QString, patterns);
        QFETCH(QByteArrayList, kept);
        QTemporaryDir t;
        const QByteArray dir = QFile::encodeName(t.path()) + "/usr/lib/";
        test::writeFile(t.path() + "/info/p.list",
                        dir + "a.tmp\n" + dir + "B.CHK\n" + dir + "c\xff.chk\n" + dir + "d.txt\n");

        const auto owned = DpkgFiles(t.path() + "/info").ownedFiles(*WildcardSet::parse(patterns));
        QCOMPARE(owned->size(), kept.size());
        for (const QByteArray& name : kept)
            QVERIFY2(owns(*owned, fromNativePath(dir + name)), name.constData());
    }

    // A list far longer than one block of reading, with lines across the
    // blocks' ends, a line longer than a block and no line end after the last
    // line; each name in many directories (f1.gz in d1, d8, ...), not in all.
    void longListsAreReadWhole() {
        QTemporaryDir t;
        const QString root = t.path();
        QStringList paths;
        for (int i = 0; i < 5000; ++i)
            paths << QStringLiteral("%1/usr/share/d%2/f%3.gz").arg(root).arg(i % 700).arg(i % 7);
        paths << root + "/usr/" + QString(100000, 'x');
        test::writeFile(root + "/info/big.list", paths.join('\n').toUtf8());
        test::writeFile(root + "/info/other.list", (root + "/opt/f1.gz").toUtf8());

        const auto owned = DpkgFiles(root + "/info").ownedFiles(everyName());
        QCOMPARE(owned->size(), paths.size() + 1);
        for (const QString& path : paths)
            QVERIFY2(owns(*owned, path), qPrintable(path.left(200)));
        QVERIFY(owns(*owned, root + "/opt/f1.gz"));
        QVERIFY(!owns(*owned, root + "/opt/f0.gz"));
        QVERIFY(!owns(*owned, root + "/usr/share/d700/f0.gz"));
        QVERIFY(!owns(*owned, root + "/usr/share/d1/f0.gz"));
    }

    void homeDirectoriesHoldNoPackageFiles_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("mayOwn");
        QTest::newRow("system") << "/usr/lib/x.chk" << true;
        QTest::newRow("home") << "/home/ann/x.chk" << false;
        QTest::newRow("home itself") << "/home" << false;
        QTest::newRow("name that begins like home") << "/homework/x.chk" << true;
        QTest::newRow("root's home") << "/root/x.chk" << false;
    }
    void homeDirectoriesHoldNoPackageFiles() {
        QFETCH(QString, path);
        QFETCH(bool, mayOwn);
        QCOMPARE(DpkgFiles("/nowhere", {"/home", "/root"}).mayOwn(path), mayOwn);
    }

    void scanPassesOverPackageFilesAndCountsThem() {
        test::FakePlatform p;
        QTemporaryDir t;
        const QString root = t.path();
        for (const char* name : {"/sys/a.tmp", "/sys/b.tmp", "/sys/own.tmp", "/home/c.tmp"})
            test::writeFile(root + name);
        p.packages->owned = {root + "/sys/a.tmp", root + "/sys/b.tmp", root + "/home/c.tmp"};
        p.packages->homeRoots = {root + "/home"};

        // Outside the home directories: one reading for the whole scan.
        ResultTable table;
        const int found = scan(root, table);
        QCOMPARE(found, 2);
        QCOMPARE(table.text(1, Column::FileName).trimmed() + ' ' +
                     table.text(2, Column::FileName).trimmed(),
                 QStringLiteral("c.tmp own.tmp"));
        QCOMPARE(lastPackageFiles, 2);
        QCOMPARE(p.packages->reads, 1);

        // Only home directories: the database is never read.
        p.packages->reads = 0;
        p.packages->homeRoots = {root};
        ResultTable again;
        QCOMPARE(scan(root, again), 4);
        QCOMPARE(lastPackageFiles, 0);
        QCOMPARE(p.packages->reads, 0);

        ScanTotals totals;
        QCOMPARE(scanClosingLines(false, totals, 0, 2).last(),
                 QStringLiteral("Files skipped (part of an installed package): 2"));
        QCOMPARE(scanClosingLines(false, totals, 0, 0).size(), 4);
    }

    // The program itself over /usr/lib with the fresh configuration's
    // patterns: the self-check files of the NSS library (Debian libnss3) are
    // package files and are never listed.
    void listCommandNeverListsPackageFiles() {
        // The self-check files that the package lists name, where they lie.
        QStringList packaged;
        const auto owned = DpkgFiles().ownedFiles(everyName());
        for (const QFileInfo& list : QDir("/var/lib/dpkg/info").entryInfoList({"*.list"})) {
            for (const QByteArray& line : test::readFile(list.filePath()).split('\n')) {
                const QString path = QFileInfo(QFile::decodeName(line)).canonicalFilePath();
                if (line.endsWith(".chk") && path.startsWith("/usr/lib/")) {
                    QVERIFY2(owns(*owned, path), qPrintable(path));
                    packaged << path;
                }
            }
        }
        QTemporaryDir home;
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("MORVANTIS_HOME", home.path());
        run.setProcessEnvironment(env);
        // The whole of /usr/lib: a run that the Optimize cap ends early exits 3.
        run.start(qEnvironmentVariable("MORVANTIS_EXE"),
                  {"--list", "complete", "--root", "/usr/lib", "--no-limit"});
        QVERIFY(run.waitForFinished(240000));
        QCOMPARE(run.exitCode(), 0);
        // Each line: name, size, allocated, directory, date, time, attributes.
        QSet<QString> listed;
        for (const QString& line : QString::fromUtf8(run.readAllStandardOutput()).split('\n')) {
            const QStringList fields = line.split('\t');
            if (fields.size() > 3)
                listed.insert(fields[3] + '/' + fields[0]);
        }
        for (const QString& path : packaged)
            QVERIFY2(!listed.contains(path), qPrintable(path));
        const QString log = QString::fromUtf8(test::readFile(home.path() + "/mrvntslg.txt"));
        const QRegularExpression counted(
            "Files skipped \\(part of an installed package\\): (\\d+)");
        const QRegularExpressionMatch match = counted.match(log);
        QVERIFY2(match.hasMatch(), qPrintable(log));
        QVERIFY(match.captured(1).toInt() >= packaged.size());
    }

  private:
    static WildcardSet everyName() { return *WildcardSet::parse(QStringLiteral(";*")); }
    // Whether the packages own the file at path, as a scan that found it asks.
    static bool owns(OwnedFiles& owned, const QString& path) {
        return owned.contains(path, test::identityOf(path));
    }

    // A Complete Scan of root for *.tmp; the number listed.
    int scan(const QString& root, ResultTable& table) {
        const PlainScanResult result = plainScan(root, QStringLiteral(";*.tmp"), table);
        lastPackageFiles = result.packageFiles;
        return result.filesFound;
    }

    int lastPackageFiles = 0;
};

QTEST_GUILESS_MAIN(PackageFilesTest)
#include "tst_packagefiles.moc"
