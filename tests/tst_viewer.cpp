// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/platform/NativePath.h"
#include "core/platform/linux/LinuxViewer.h"
#include "support/RemovalFixtures.h"

using namespace mv;

// The viewer is started as a process of its own with the path as its one
// argument, never through a shell.
class ViewerTest : public QObject {
    Q_OBJECT

  private slots:
    // The rows hold characters that a shell would split on, expand or run, and one byte, 0xff,
    // that is not valid UTF-8.
    void pathArrivesAsOneUnchangedArgument_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("spaces") << "a file with  spaces.tmp";
        QTest::newRow("leading dash") << "-rf";
        QTest::newRow("semicolon") << "a;touch pwned.tmp";
        QTest::newRow("substitution") << "$(touch pwned)`touch pwned`";
        QTest::newRow("quotes") << "it's \"quoted\".tmp";
        QTest::newRow("glob and newline") << "*\nsecond line";
        QTest::newRow("not UTF-8") << fromNativePath(QByteArray("bad\xff.tmp"));
    }
    // A small script stands in for the viewer and records what it was given, so the check is made
    // on the bytes that reached the other process.
    void pathArrivesAsOneUnchangedArgument() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString script = dir.path() + "/viewer.sh";
        const QString out = dir.path() + "/argv";
        // Writes the count of its arguments, then each one ended by a NUL.
        test::writeFile(script,
                        "#!/bin/sh\n{ printf '%s\\0' \"$#\"; for a in \"$@\"; do "
                        "printf '%s\\0' \"$a\"; done; } > \"$ARGV_OUT.tmp\"\n"
                        "mv \"$ARGV_OUT.tmp\" \"$ARGV_OUT\"\n");
        QVERIFY(
            QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        test::ScopedEnv viewer("MORVANTIS_VIEWER", QFile::encodeName(script));
        // The script learns where to write from ARGV_OUT, so the started process has to inherit
        // this environment.
        test::ScopedEnv argvOut("ARGV_OUT", QFile::encodeName(out));
        // The name is joined to the directory, so the dash row passes "<dir>/-rf" and not a bare
        // "-rf".
        const QString path = dir.path() + "/" + name;
        VERIFY_OK(LinuxViewer().open(path));
        // The viewer runs apart from the test, so its output is polled for. The script fills a
        // ".tmp" name and renames it at the end, so once this file exists it is complete.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 20000);
        // The length 2 keeps the NUL after the count, at which a plain C string would end. A path
        // split at its blanks would raise the count above 1.
        QCOMPARE(test::readFile(out), QByteArray("1\0", 2) + toNativePath(path) + '\0');
        QVERIFY(!QFile::exists(dir.path() + "/pwned"));
        QVERIFY(!QFile::exists(dir.path() + "/pwned.tmp"));
    }

    void missingViewerIsFileNotFound_data() {
        QTest::addColumn<QByteArray>("chosen");
        QTest::newRow("chosen viewer missing") << QByteArray("/nonexistent/viewer");
        QTest::newRow("chosen name not on PATH") << QByteArray("no-such-viewer");
        QTest::newRow("nothing on PATH") << QByteArray();
    }
    void missingViewerIsFileNotFound() {
        QFETCH(QByteArray, chosen);
        QTemporaryDir emptyPath;
        // An empty directory as the whole PATH keeps editors installed on the machine from being
        // found.
        test::ScopedEnv path("PATH", QFile::encodeName(emptyPath.path()));
        test::ScopedEnv viewer("MORVANTIS_VIEWER", chosen);
        const Status status = LinuxViewer().open(QStringLiteral("/tmp/x.tmp"));
        // A Status that tests true holds a failure, so this check has to come before its code is
        // read.
        QVERIFY(status);
        QCOMPARE(status->code, Err::FileNotFound);
    }

    void firstEditorOnPathIsChosen() {
        QTemporaryDir bin;
        for (const QString name : {"xdg-open", "pluma", "mousepad"}) {
            test::writeFile(bin.path() + "/" + name, "#!/bin/sh\n");
            QVERIFY(
                QFile::setPermissions(bin.path() + "/" + name, QFile::ReadOwner | QFile::ExeOwner));
        }
        test::ScopedEnv path("PATH", QFile::encodeName(bin.path()));
        test::ScopedEnv viewer("MORVANTIS_VIEWER", QByteArray());
        QCOMPARE(LinuxViewer::findViewer(), bin.path() + "/mousepad");
        // With all three present mousepad won over the two others; the second answer differs, so
        // PATH is searched again on each call.
        QFile::remove(bin.path() + "/mousepad");
        QFile::remove(bin.path() + "/pluma");
        QCOMPARE(LinuxViewer::findViewer(), bin.path() + "/xdg-open");
    }
};

QTEST_GUILESS_MAIN(ViewerTest)
#include "tst_viewer.moc"
