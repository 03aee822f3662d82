// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include "core/shell/ConfigFile.h"
#include "core/shell/QuotedItems.h"

using namespace mv;

namespace {

// An ELF core dump's header, padded to size bytes.
QByteArray coreDump(int size) {
    // The magic number, then 64-bit, little-endian, version 1.
    QByteArray bytes("\x7f\x45\x4c\x46\x02\x01\x01", 7);
    bytes.resize(16, '\0');
    bytes += QByteArray("\x04\x00\x3e\x00", 4);
    bytes.resize(size, 'c');
    return bytes;
}

struct Entry {
    const char* path;
    QByteArray bytes;
};

// The home of a developer and desktop user. The user's own files: sources and
// a git repository, documents, SSH keys, mail, browser profiles, settings,
// media and data files whose names resemble junk.
const QList<Entry>& userFiles() {
    static const QList<Entry> files{
        {"src/app/main.c", "int main(void) { return 0; }\n"},
        {"src/app/core.c", "void core_init(void) {}\n"},
        {"src/app/core.h", "#pragma once\n"},
        {"src/app/core.py", "print('core')\n"},
        {"src/app/Makefile", "all:\n\tcc main.c\n"},
        {"src/app/README", "An app.\n"},
        {"src/app/build.sh", "#!/bin/sh\nmake\n"},
        {"src/app/.gitignore", "*.o\n"},
        {"src/app/lib/libfoo.so.1", QByteArray(20000, 'l')},
        {"src/app/.git/HEAD", "ref: refs/heads/main\n"},
        {"src/app/.git/config", "[core]\n"},
        {"src/app/.git/index", QByteArray(3000, 'i')},
        {"src/app/.git/ORIG_HEAD", "abc\n"},
        {"src/app/.git/objects/ab/cdef0123.tmp", QByteArray(900, 'o')},
        {"src/app/.git/COMMIT_EDITMSG~", "wip\n"},
        {"bin/core", "#!/bin/sh\necho a script named core\n"},
        {"Documents/report.odt", QByteArray(40000, 'r')},
        {"Documents/budget.xlsx", QByteArray(12000, 'b')},
        {"Documents/notes.md", "# notes\n"},
        {"Documents/old-version.bak", QByteArray(5000, 'v')},
        {"Documents/server.log", "the log a user keeps\n"},
        {".ssh/id_ed25519", "-----BEGIN OPENSSH PRIVATE KEY-----\n"},
        {".ssh/id_ed25519.pub", "ssh-ed25519 AAAA\n"},
        {".ssh/id_rsa.bak", "-----BEGIN RSA PRIVATE KEY-----\n"},
        {".ssh/known_hosts", "host ssh-ed25519 AAAA\n"},
        {".gnupg/pubring.kbx", QByteArray(2000, 'g')},
        {"Mail/Inbox", "From a@b Mon Jan 1 00:00:00 2024\n"},
        {"Mail/Sent", "From c@d Mon Jan 1 00:00:00 2024\n"},
        {".thunderbird/p.default/prefs.js", "user_pref(\"a\", 1);\n"},
        {".mozilla/firefox/x.default/places.sqlite", QByteArray(30000, 'p')},
        {".mozilla/firefox/x.default/cookies.sqlite", QByteArray(8000, 'k')},
        {".mozilla/firefox/x.default/.parentlock", ""},
        {".config/google-chrome/Default/Cookies", QByteArray(7000, 'k')},
        {".config/app/settings.conf", "a = 1\n"},
        {".local/share/applications/app.desktop", "[Desktop Entry]\n"},
        {".bashrc", "export A=1\n"},
        {".profile", "umask 022\n"},
        {"Pictures/IMG_0001.jpg", QByteArray(50000, 'j')},
        {"data/sample.cram", QByteArray(25000, 'd')},
        {"Games/game.swf", QByteArray(9000, 's')},
        {"Downloads/movie.mp4", QByteArray(60000, 'm')},
    };
    return files;
}

// The junk they leave beside it. A few are out of the default set on purpose:
// swap and autosave files may hold the only copy of someone's work, *.bak is
// also the name of user data, and FUSE leftovers may belong to an open file.
const QList<Entry>& junkFiles() {
    static const QList<Entry> files{
        {"src/app/main.c~", "int main(void) { return 1; }\n"},
        {"src/app/#main.c#", "autosave\n"},
        {"src/app/core", coreDump(200000)},
        {"src/app/core.12345", coreDump(150000)},
        {"src/app/__pycache__/util.cpython-311.pyc", QByteArray(3000, 'y')},
        {"src/app/tests/__pycache__/test_util.cpython-311.pyc", QByteArray(2500, 'y')},
        {"src/app/npm-debug.log", "npm ERR!\n"},
        {"src/app/npm-debug.log.1", "npm ERR!\n"},
        {"src/app/yarn-error.log", "error\n"},
        {"src/app/build/obj.tmp", QByteArray(4000, 't')},
        {"hs_err_pid4242.log", QByteArray(6000, 'h')},
        {"Documents/notes.md~", "# old notes\n"},
        {"Documents/.notes.md.swp", QByteArray(12000, 'w')},
        {"Documents/.~lock.report.odt#", "user,host,/home/u,01.01.2024;\n"},
        {"Documents/~$budget.xlsx", QByteArray(165, 'o')},
        {"Documents/draft.temp", QByteArray(700, 'd')},
        {"Documents/.goutputstream-ABC123", QByteArray(900, 'g')},
        {"Documents/report.odt.bak", QByteArray(40000, 'r')},
        {"Documents/story.autosave", QByteArray(3000, 'a')},
        {".bashrc~", "export A=0\n"},
        {"Downloads/debian.iso.part", QByteArray(300000, 'i')},
        {"Downloads/setup.deb.crdownload", QByteArray(100000, 'c')},
        {"usb/.DS_Store", QByteArray(6148, 'x')},
        {"usb/._IMG_0001.jpg", QByteArray(4096, 'x')},
        {"usb/Thumbs.db", QByteArray(20000, 'x')},
        {"usb/.fuse_hidden0000001a00000001", QByteArray(1000, 'x')},
    };
    return files;
}

void write(const QString& root, const Entry& e) {
    const QString path = root + QLatin1Char('/') + QString::fromUtf8(e.path);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(e.bytes), qint64(e.bytes.size()));
    QVERIFY(f.flush());
    // Written long before this session began, as leftovers are.
    QVERIFY(f.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)),
                          QFileDevice::FileModificationTime));
}

QByteArray settingsFile(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += quotedTextItem(line).toUtf8() + "\r\n";
    return bytes;
}

struct Run {
    int exitCode = -1;
    QSet<QString> offered;  // paths below the root
    QString errors;
};

// morvantis --list complete --root root, with the settings file given (a
// fresh one when empty).
Run listComplete(const QString& root, const QByteArray& settings = {}) {
    Run run;
    const QString exe = qEnvironmentVariable("MORVANTIS_EXE");
    QTemporaryDir home;
    if (!settings.isEmpty()) {
        QFile f(home.path() + "/mrvnts.cfg");
        if (!f.open(QIODevice::WriteOnly) || f.write(settings) != settings.size())
            return run;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MORVANTIS_HOME"), home.path());
    p.setProcessEnvironment(env);
    p.start(exe, {"--list", "complete", "--root", root});
    if (!p.waitForFinished(60000))
        return run;
    run.exitCode = p.exitCode();
    run.errors = QString::fromUtf8(p.readAllStandardError());
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() > 3)
            run.offered << QDir(root).relativeFilePath(
                QString::fromUtf8(fields[3]) + QLatin1Char('/') + QString::fromUtf8(fields[0]));
    }
    return run;
}

}  // namespace

class LinuxHomeTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        if (qEnvironmentVariableIsEmpty("MORVANTIS_EXE"))
            QSKIP("MORVANTIS_EXE is not set");
    }

    void freshSettingsFindTheJunkAndNoneOfTheWork() {
        QTemporaryDir home;
        qint64 junkBytes = 0;
        QSet<QString> junk;
        for (const Entry& e : userFiles())
            write(home.path(), e);
        for (const Entry& e : junkFiles()) {
            write(home.path(), e);
            junk << QString::fromUtf8(e.path);
            junkBytes += e.bytes.size();
        }

        const Run run = listComplete(home.path());
        QCOMPARE(run.exitCode, 0);
        qint64 foundBytes = 0;
        for (const Entry& e : junkFiles())
            if (run.offered.contains(QString::fromUtf8(e.path)))
                foundBytes += e.bytes.size();
        const QSet<QString> work = run.offered - junk;
        QVERIFY2(work.isEmpty(), qPrintable(QStringList(work.values()).join(", ")));
        qInfo("found %d of %d junk files, %lld of %lld bytes", int(run.offered.size()),
              int(junk.size()), foundBytes, junkBytes);
        QVERIFY(run.offered.size() * 4 >= junk.size() * 3);
        QVERIFY(foundBytes * 4 >= junkBytes * 3);
        for (const char* kept : {"Documents/.notes.md.swp", "src/app/#main.c#",
                                 "Documents/report.odt.bak", "Documents/story.autosave"})
            QVERIFY2(!run.offered.contains(QLatin1String(kept)), kept);
    }

    void aStoredSlashPatternIsReportedOnceAndTheScanGoesOn() {
        QTemporaryDir tree;
        write(tree.path(), {"a.tmp", "x"});
        write(tree.path(), {"sub/b.tmp", "y"});
        QStringList lines = freshConfigLines();
        lines.insert(lines.indexOf(QStringLiteral("[PatternList]")) + 1,
                     QStringLiteral("tmp/*.tmp"));

        const Run run = listComplete(tree.path(), settingsFile(lines));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.errors.count(QLatin1String("is no file pattern")), 1);
        QVERIFY(run.errors.contains(QLatin1String("(\"tmp/*.tmp\")")));
        QVERIFY(!run.errors.contains(QLatin1String("You have entered an invalid extension.")));
        QCOMPARE(run.offered, (QSet<QString>{"a.tmp", "sub/b.tmp"}));
    }

    void noPatternLeftRefusesTheRun() {
        QTemporaryDir tree;
        write(tree.path(), {"a.tmp", "x"});
        QStringList lines = freshConfigLines();
        const qsizetype first = lines.indexOf(QStringLiteral("[PatternList]")) + 1;
        lines.erase(lines.begin() + first, lines.begin() + lines.indexOf(QStringLiteral("[]")));
        lines.insert(first, QStringLiteral("/tmp/*.tmp"));

        const Run run = listComplete(tree.path(), settingsFile(lines));
        QVERIFY(run.exitCode > 0);
        QVERIFY(run.errors.contains(
            QLatin1String("There are no search patterns in the File Patterns screen.")));
        QVERIFY(run.offered.isEmpty());
    }
};

QTEST_MAIN(LinuxHomeTest)
#include "tst_linuxhome.moc"
