// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "core/platform/linux/LinuxAutostart.h"
#include "core/shell/RunOnStartup.h"
#include "support/FakePlatform.h"
#include "support/RemovalFixtures.h"

using namespace mv;

// The start-at-log-on entry, under a temporary XDG_CONFIG_HOME (set by the
// fake platform).
class AutostartTest : public QObject {
    Q_OBJECT

    static QString folder() { return platform().autostart().folder(); }
    // QDir::System is needed to list links whose target is missing. Without it a dangling entry
    // left behind by cleaning would go unnoticed.
    static QStringList entries() { return QDir(folder()).entryList(QDir::Files | QDir::System); }

  private slots:
    // Runs before every test and every data row, so each starts with an empty home directory.
    // cleanup drops the old platform first, so two never exist at once.
    void init() { fake.reset(new test::FakePlatform); }
    void cleanup() { fake.reset(); }

    // The directory names hold characters that the Exec line of a desktop entry must quote or
    // escape. The second column tells whether the entry is also started through gio.
    void entryIsValidAndStartsTheProgramWithRunNow_data() {
        QTest::addColumn<QString>("dirName");
        QTest::addColumn<bool>("launchWithGio");
        QTest::newRow("plain") << "bin" << true;
        QTest::newRow("spaces") << "My Apps/Morvantis 2" << true;
        QTest::newRow("reserved characters") << "a$b \"q\" 'c' `d` e\\f;g&h(i)#j*?~<>|k" << true;
        // Written as "%%"; GLib looks the program up before it undoes that.
        QTest::newRow("percent") << "100% sure" << false;
    }
    // The program is a small script that writes its own path and its arguments to a file, one per
    // line, which shows how a launcher took the Exec line apart.
    void entryIsValidAndStartsTheProgramWithRunNow() {
        QFETCH(QString, dirName);
        QFETCH(bool, launchWithGio);
        const QString program = fake->home.path() + "/" + dirName + "/morvantis";
        const QString out = fake->home.path() + "/argv.txt";
        // The output is written under another name and then moved, so once the file exists its
        // content is complete.
        test::writeFile(program,
                        "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$ARGV_OUT.tmp\"\n"
                        "mv \"$ARGV_OUT.tmp\" \"$ARGV_OUT\"\n");
        // The script must be executable, or the launcher could not start it.
        QVERIFY(
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        CheckStartUp(1, program);
        QVERIFY(fake->messages->shown.isEmpty());
        QCOMPARE(entries(), QStringList{"Mrv32St.desktop"});
        const QString entry = folder() + "/Mrv32St.desktop";
        const QByteArray text = test::readFile(entry);
        QVERIFY(text.startsWith("[Desktop Entry]\n"));
        QVERIFY(text.contains("\nType=Application\n"));
        QVERIFY(text.contains("\nName=Morvantis\n"));

        const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
        if (validator.isEmpty())
            QSKIP("desktop-file-validate (Debian desktop-file-utils) is missing");
        QProcess validate;
        validate.start(validator, {entry});
        QVERIFY(validate.waitForFinished(60000));
        const QByteArray report = validate.readAll();
        // Warnings from the validator are let through. On failure the report and the entry's text
        // are both printed.
        QVERIFY2(validate.exitCode() == 0 && !report.contains("error"), report + text);

        // A real launcher reads Exec= back into the program and its one argument.
        if (!launchWithGio)
            return;
        const QString gio = QStandardPaths::findExecutable("gio");
        if (gio.isEmpty())
            QSKIP("gio (Debian libglib2.0-bin) is missing");
        // Has to be set before gio starts, because the script inherits the variable from it.
        test::ScopedEnv argvOut("ARGV_OUT", QFile::encodeName(out));
        QProcess launch;
        launch.start(gio, {"launch", entry});
        QVERIFY(launch.waitForFinished(60000));
        QVERIFY2(launch.exitCode() == 0, launch.readAllStandardError());
        // The script runs in a process of its own and may finish after gio has, so the file is
        // waited for.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 20000);
        // Two lines exactly: the path came through in one piece, and /RunNow is the only argument.
        QCOMPARE(test::readFile(out), QFile::encodeName(program) + "\n/RunNow\n");
    }

    // A name goes if the part before its dot is mrv32st in any case, whatever follows the dot,
    // even nothing. One letter more at either end, as in mrv32stx or xmrv32st, keeps the file.
    void cleanDriveRemovesEveryNameInAnyCase() {
        for (const QString name : {"Mrv32St.desktop", "mrv32st.DESKTOP", "MRV32ST.lnk", "mrv32st.",
                                   "other.desktop", "mrv32stx.desktop", "xmrv32st.desktop"})
            test::writeFile(folder() + "/" + name);
        // The target does not exist, so cleaning has to remove the link itself without asking
        // whether it leads anywhere.
        QVERIFY(QFile::link(folder() + "/none", folder() + "/mrv32st.dangling"));
        CleanDrive();
        QVERIFY(fake->messages->shown.isEmpty());
        QCOMPARE(entries(), (QStringList{"mrv32stx.desktop", "other.desktop", "xmrv32st.desktop"}));
    }

    // clean reports that it found nothing, but CleanDrive and a cleared box take that as a normal
    // outcome and show no message.
    void nothingToCleanIsNoError() {
        LinuxAutostart autostart;
        const Status none = autostart.clean();
        QVERIFY(none);
        QCOMPARE(none->code, Err::FileNotFound);
        CleanDrive();
        CheckStartUp(0, QStringLiteral("/usr/bin/morvantis"));
        QVERIFY(fake->messages->shown.isEmpty());
        QCOMPARE(entries(), QStringList());
    }

    // Ticking the box twice still leaves one entry, and clearing it once removes that entry.
    void clearedBoxRemovesTheEntry() {
        CheckStartUp(1, QStringLiteral("/usr/bin/morvantis"));
        CheckStartUp(1, QStringLiteral("/usr/bin/morvantis"));
        QCOMPARE(entries(), QStringList{"Mrv32St.desktop"});
        CheckStartUp(0, QStringLiteral("/usr/bin/morvantis"));
        QCOMPARE(entries(), QStringList());
    }

  private:
    std::unique_ptr<test::FakePlatform> fake;
};

QTEST_GUILESS_MAIN(AutostartTest)
#include "tst_autostart.moc"
