// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include "core/editors/UserExtensionsFile.h"
#include "core/log/ActivityLog.h"
#include "core/platform/linux/LinuxAutostart.h"
#include "core/platform/linux/LinuxRemover.h"
#include "core/shell/AppSettings.h"
#include "core/shell/ConfigFile.h"
#include "core/shell/ErrorReport.h"
#include "support/FakePlatform.h"
#include "support/RemovalFixtures.h"
#include "support/WriteFaults.h"

using namespace mv;

namespace {

// What stood in a file before a write: a whole page, so that on a full tmpfs
// not even an append finds room in the file's last block.
const QByteArray OldContent = QByteArray(4094, 'o') + "\r\n";

// Every entry below dir with its content, to show that nothing was added,
// changed or left behind.
QMap<QString, QByteArray> snapshot(const QString& dir) {
    QMap<QString, QByteArray> entries;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        entries.insert(path, QFileInfo(path).isFile() ? test::readFile(path) : QByteArray());
    }
    return entries;
}

}  // namespace

// Every file the program writes, written when the disk is full or a file-size
// limit cuts the write short: the old file stays byte for byte, nothing is
// left behind, and the failure is reported once as 61.
class WriteFaultsTest : public QObject {
    Q_OBJECT

  private slots:
    void oldFileSurvivesAFailedWrite_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("fullDisk");
        const QStringList files{"settings",           "fresh settings", "restrictions section",
                                "activity log entry", "activity log",   "error log",
                                "trash info",         "autostart entry"};
        for (const QString& file : files) {
            QTest::newRow(qPrintable(file + ", size limit")) << file << false;
            QTest::newRow(qPrintable(file + ", full disk")) << file << true;
        }
    }
    void oldFileSurvivesAFailedWrite() {
        QFETCH(QString, file);
        QFETCH(bool, fullDisk);
        test::FakePlatform p;
        const QString volumeRoot = p.home.path() + "/volume";
        QVERIFY(QDir().mkpath(volumeRoot));
        std::unique_ptr<test::SmallVolume> volume;
        if (fullDisk) {
            volume = std::make_unique<test::SmallVolume>(volumeRoot);
            if (!volume->mounted())
                QSKIP(qPrintable(volume->whyNot()));
        }
        // The program directory, the trash and the autostart folder all lie
        // on the volume.
        p.environment->programDirValue = volumeRoot + "/program/";
        test::ScopedEnv data("XDG_DATA_HOME", QFile::encodeName(volumeRoot + "/data"));
        test::ScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(volumeRoot + "/config"));

        QString target;
        const QString listed = volumeRoot + "/scan/x.tmp";
        if (file == "trash info") {
            test::writeFile(listed);
            QVERIFY(QDir().mkpath(volumeRoot + "/data/Trash/files"));
            target = volumeRoot + "/data/Trash/info/x.tmp.trashinfo";  // takes the first name
        } else if (file == "autostart entry") {
            target = volumeRoot + "/config/autostart/Mrv32St.desktop";
        } else if (file == "error log") {
            target = p.pathInProgramDir("errorlg.txt");
        } else if (file.startsWith("activity log")) {
            target = ActivityLog::filePath();
        } else {
            target = configFilePath();
        }
        test::writeFile(target, OldContent);
        ActivityLog log;
        if (file == "activity log") {
            log.LoadLog();
            log.MakeLogEntry("Scan completed.");
            test::writeFile(target, OldContent);
        }
        if (fullDisk)
            volume->fill();
        const auto before = snapshot(volumeRoot);

        Status status;
        {
            std::unique_ptr<test::FileSizeLimit> limit;
            if (!fullDisk)
                limit = std::make_unique<test::FileSizeLimit>(
                    file == "activity log entry" ? OldContent.size() + 10 : 64);
            SettingsFlags flags;
            if (file == "settings")
                SaveDataBase(AppSettings(), flags);
            else if (file == "fresh settings")
                CreateSettingsFile();
            else if (file == "restrictions section")
                SaveUserExtensionsToFile({".bak"});
            else if (file == "activity log entry")
                log.MakeLogEntry("Scan completed.");
            else if (file == "activity log")
                log.SaveLog();
            else if (file == "error log")
                ReportUnexpectedError(Err::FileNotFound, "File not found");
            else if (file == "trash info")
                status = LinuxRemover().moveToTrash(listed, test::identityOf(listed));
            else if (file == "autostart entry")
                status = LinuxAutostart().create("/usr/bin/morvantis");
        }

        QCOMPARE(test::readFile(target), OldContent);
        auto after = snapshot(volumeRoot);
        // Where there is room for it, the error's record rightly reaches the error log.
        if (file != "error log")
            after.remove(p.pathInProgramDir("errorlg.txt"));
        QCOMPARE(after, before);
        if (file == "trash info" || file == "autostart entry") {
            QVERIFY(status);
            QCOMPARE(status->code, Err::DiskFull);
            QVERIFY(p.messages->shown.isEmpty());
        } else if (file == "error log") {
            // The one box of the error itself says that its record was not kept.
            QCOMPARE(p.messages->shown.size(), 1);
            QVERIFY(p.messages->texts().first().contains(
                "(Not written to the error log: Disk full: " + target));
        } else {
            QCOMPARE(p.messages->shown.size(), 1);
            QVERIFY2(p.messages->texts().first().startsWith("Unexpected error # 61 occurred."),
                     qPrintable(p.messages->texts().first()));
        }
    }

    // The writers' own promises where nothing fails: a replaced file keeps its
    // mode, and an append adds exactly what it was given.
    void replacedFileKeepsItsMode() {
        test::FakePlatform p;
        test::writeFile(configFilePath(), OldContent);
        QVERIFY(QFile::setPermissions(configFilePath(), QFile::ReadOwner | QFile::WriteOwner));
        SettingsFlags flags;
        SaveDataBase(AppSettings(), flags);
        QVERIFY(test::readFile(configFilePath()).startsWith("\"[OneSettings]\"\r\n"));
        const QFile::Permissions others =
            QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        QCOMPARE(QFile::permissions(configFilePath()) & others, QFile::Permissions());
        QCOMPARE(QDir(p.programDir()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"mrvnts.cfg"});
    }
};

QTEST_GUILESS_MAIN(WriteFaultsTest)
#include "tst_writefaults.moc"
