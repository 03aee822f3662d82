/*
 * Runs the activity log against real files in the program directory of a fake platform. A typical
 * test creates the FakePlatform first, because path, clock and message boxes come through it, then
 * seeds the file, builds an ActivityLog and calls LoadLog. It then compares two results
 * separately: the bytes in the file and the lines the log holds in memory, which may differ on
 * purpose. Signals and recorded messages show what a window or user would have been told. A Status
 * is true when it holds a failure, so QVERIFY(!call) checks for success.
 */
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <thread>

#include "core/log/ActivityLog.h"
#include "core/log/DateTexts.h"
#include "core/log/LogLine.h"
#include "core/platform/TextFile.h"
#include "support/FakePlatform.h"
#include "support/RemovalFixtures.h"

using namespace mv;

namespace {
// The fake clock reads 1998-03-04 21:05:07; the locale is U.S. English.
const QString Stamp = QStringLiteral("3/4/98 9:05:07 PM     ");

// Needs a live FakePlatform, and names the same file that ActivityLog reads and writes.
QString logPath(const test::FakePlatform& p) {
    return p.pathInProgramDir(QStringLiteral("mrvntslg.txt"));
}

// Both ends are included, so numbered(1, 3) gives three lines, and a from above to gives an empty
// list.
QStringList numbered(int from, int to) {
    QStringList lines;
    for (int i = from; i <= to; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines;
}

// The last line gets its CR LF too, as in the files the log writes, and an empty list gives no
// bytes at all.
QByteArray crlf(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}
}  // namespace

// Each test that touches the log file builds its own FakePlatform, so neither lines nor recorded
// messages carry over to the next test.
class ActivityLogTest : public QObject {
    Q_OBJECT

  public:
    // The system locale is read once, before the application starts.
    static void initMain() { qputenv("LC_ALL", "en_US.UTF-8"); }

  private slots:
    // Only a text of exactly one blank goes without a stamp. Two blanks are stamped like any other
    // entry, so the rule must not be widened to blank text in general.
    void lineFormat_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("one blank stands alone") << " "
                                                << " ";
        QTest::newRow("entry") << "Scan completed." << Stamp + "Scan completed.";
        QTest::newRow("two blanks are an entry") << "  " << Stamp + "  ";
    }
    void lineFormat() {
        QFETCH(QString, text);
        QFETCH(QString, line);
        // The time is passed in and equals the one behind Stamp, so this test needs no fake clock.
        QCOMPARE(logLine(text, QDateTime(QDate(1998, 3, 4), QTime(21, 5, 7))), line);
    }

    // The locale is given in each row, so these results do not hang on the LC_ALL set in initMain.
    // In both, the year has two digits and the seconds are kept.
    void generalDateDropsTheTimeZoneName_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("U.S.") << "en_US"
                              << "7/29/97 3:45:12 PM";
        QTest::newRow("German") << "de_DE"
                                << "29.07.97 15:45:12";
    }
    void generalDateDropsTheTimeZoneName() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QCOMPARE(generalDateText(QDateTime(QDate(1997, 7, 29), QTime(15, 45, 12)), QLocale(locale)),
                 text);
    }

    // With no file present, LoadLog first creates one holding the current time between # marks,
    // then shows that line in the list. This still counts as a single reload.
    void newFileStartsWithDateTimeItem() {
        test::FakePlatform p;
        ActivityLog log;
        // The spy has to be attached before LoadLog, which emits the signal while it runs.
        QSignalSpy reloaded(&log, &ActivityLog::reloaded);
        log.LoadLog();
        QCOMPARE(test::readFile(logPath(p)), QByteArray("#1998-03-04 21:05:07#\r\n"));
        QCOMPARE(log.lines(), QStringList{"#1998-03-04 21:05:07#"});
        QCOMPARE(reloaded.count(), 1);
    }

    // CR LF and a bare LF both end a line. The empty line in the middle is kept, and the last one
    // counts although nothing ends it.
    void loadReadsCrLfAndLf() {
        test::FakePlatform p;
        test::writeFile(logPath(p), "a\r\nb\nc\r\n\r\nlast");
        ActivityLog log;
        log.LoadLog();
        QCOMPARE(log.lines(), (QStringList{"a", "b", "c", "", "last"}));
    }

    // The blank separator and the stamped entry must reach the file and the list in the same form,
    // each with one lineAdded signal.
    void entriesGoToFileThenList() {
        test::FakePlatform p;
        test::writeFile(logPath(p), "old\r\n");
        ActivityLog log;
        log.LoadLog();
        QSignalSpy added(&log, &ActivityLog::lineAdded);
        log.MakeLogEntry(QStringLiteral(" "));
        log.MakeLogEntry(QStringLiteral("Complete Disk Scan begun."));
        const QStringList expected{"old", " ", Stamp + "Complete Disk Scan begun."};
        QCOMPARE(test::readFile(logPath(p)), crlf(expected));
        QCOMPARE(log.lines(), expected);
        QCOMPARE(added.count(), 2);
        // This is the first argument of the second signal: listeners get the stamped line, not the
        // text passed to MakeLogEntry.
        QCOMPARE(added.at(1).at(0).toString(), expected.last());
    }

    // A write failure is reported in one message but must not lose the entry, which still joins
    // the list. LoadLog is not called, so the list holds nothing else.
    void entryReachesListWhenFileCannotBeWritten() {
        test::FakePlatform p;
        QVERIFY(QDir().mkpath(logPath(p)));  // a directory where the file should be
        ActivityLog log;
        log.MakeLogEntry(QStringLiteral("Scan completed."));
        QCOMPARE(log.lines(), QStringList{Stamp + "Scan completed."});
        QCOMPARE(p.messages->shown.size(), 1);
        QVERIFY(p.messages->shown[0].text.startsWith("Unexpected error #"));
    }

    void saveKeepsLast1500Lines_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("firstKept");
        QTest::newRow("1600 lines") << 1600 << 101;
        QTest::newRow("1500 lines") << 1500 << 1;
        QTest::newRow("3 lines") << 3 << 1;
    }
    void saveKeepsLast1500Lines() {
        QFETCH(int, count);
        QFETCH(int, firstKept);
        test::FakePlatform p;
        test::writeFile(logPath(p), crlf(numbered(1, count)));
        ActivityLog log;
        log.LoadLog();
        log.SaveLog();
        QCOMPARE(test::readFile(logPath(p)), crlf(numbered(firstKept, count)));
        QCOMPARE(log.lines().size(), count);  // the list itself keeps every line
    }

    // Another process (the command line) appends while the window is open:
    // saving keeps the last 1500 lines of the file as it is then, those lines
    // among them, not only the window's own list.
    void saveKeepsWhatOthersAppended() {
        test::FakePlatform p;
        test::writeFile(logPath(p), crlf(numbered(1, 1490)));
        ActivityLog log;
        log.LoadLog();
        QVERIFY(!appendToFile(logPath(p), crlf(numbered(1491, 1505))));
        log.MakeLogEntry(QStringLiteral("Scan completed."));
        log.SaveLog();
        QCOMPARE(test::readFile(logPath(p)),
                 crlf(numbered(7, 1505) << Stamp + QStringLiteral("Scan completed.")));
    }

    // An append that comes while a rewrite is under way waits for it and goes
    // to the new file; a file kept open for a run's entries follows the
    // rewrite, and takes back its own entry only, wherever it now is.
    void appendsSurviveARewrite() {
        // Two writers are in play: held, opened before the rewrite and used across it, and
        // appendToFile, which opens the file by its path for each call.
        test::FakePlatform p;
        const QString path = logPath(p);
        test::writeFile(path, crlf(numbered(1, 3)));
        auto opened = AppendingFile::open(path);
        QVERIFY(opened);
        AppendingFile held = std::move(opened).value();
        std::thread other;
        // Starting as a failure makes the later check prove that the thread really ran and
        // succeeded.
        Status appended = Failure::of(Err::FileNotFound, QString());
        // The callback receives the present content and returns what replaces it. Starting the
        // thread inside it makes the append arrive in the middle of the rewrite.
        QVERIFY(!rewriteFile(path, [&](const QByteArray& content) {
            other = std::thread([&] { appended = appendToFile(path, "during\r\n"); });
            // Long enough for the append to reach the file, were it not held back.
            QThread::msleep(200);
            return content.mid(content.indexOf('\n') + 1);
        }));
        // The thread must have finished before appended or the file is read.
        other.join();
        QVERIFY(!appended);
        QCOMPARE(test::readFile(path), crlf({"line 2", "line 3", "during"}));
        // append fills this in, and takeBack needs it together with the same bytes to find the
        // entry again. By then "after" follows "pending" in the file, so cutting the file off at
        // the old end would lose the other writer's line.
        qint64 before = -1;
        QVERIFY(!held.append("pending\r\n", &before));
        QVERIFY(!appendToFile(path, "after\r\n"));
        QVERIFY(!held.takeBack("pending\r\n", before));
        QVERIFY(!held.append("kept\r\n"));
        QCOMPARE(test::readFile(path), crlf({"line 2", "line 3", "during", "after", "kept"}));
    }

    // With 1600 lines the save has something to trim, so an untouched file shows that the failed
    // rewrite left no partial result.
    void failedSaveLeavesTheOldFileWhole() {
        test::FakePlatform p;
        const QByteArray old = crlf(numbered(1, 1600));
        test::writeFile(logPath(p), old);
        ActivityLog log;
        log.LoadLog();
        // No new entry can be made in the directory, so the replacement cannot be written.
        test::FrozenDirectory frozen(p.programDir());
        // Without a frozen directory the save would succeed and the checks below would fail for
        // the wrong reason.
        if (!frozen.ok())
            QSKIP("the program directory cannot be frozen here");
        log.SaveLog();
        QCOMPARE(test::readFile(logPath(p)), old);
        QCOMPARE(p.messages->shown.size(), 1);
        QVERIFY(p.messages->shown[0].text.startsWith("Unexpected error #"));
    }

    // No answer is queued, and the fake message box then lets the clearing go ahead. The list and
    // the file both end with only the new "Log Cleared" entry.
    void clearLogLeavesOneLine() {
        test::FakePlatform p;
        test::writeFile(logPath(p), crlf(numbered(1, 20)));
        ActivityLog log;
        log.LoadLog();
        log.MakeLogEntry(QStringLiteral("Scan completed."));
        QVERIFY(log.clearLog());
        const MessageRequest& ask = p.messages->shown.first();
        QCOMPARE(ask.text, QStringLiteral("Are you sure you want to Clear the Log?"));
        QCOMPARE(ask.buttons, Buttons::YesNo);
        QCOMPARE(ask.icon, Icon::Exclamation);
        QCOMPARE(ask.defaultButton, 0);
        QCOMPARE(log.lines(), QStringList{Stamp + "Log Cleared"});
        QCOMPARE(test::readFile(logPath(p)), crlf({Stamp + "Log Cleared"}));
    }

    void clearLogAnsweredNoChangesNothing() {
        test::FakePlatform p;
        test::writeFile(logPath(p), crlf(numbered(1, 5)));
        ActivityLog log;
        log.LoadLog();
        // The answer has to be queued before clearLog asks its question.
        p.messages->answers << Answer::No;
        QVERIFY(!log.clearLog());
        QCOMPARE(log.lines(), numbered(1, 5));
        QCOMPARE(test::readFile(logPath(p)), crlf(numbered(1, 5)));
    }

    // The constructor argument is the capacity of the list. Each time a line meets a full list,
    // the oldest 101 go at once, which leaves 450 - 303 = 147 lines here.
    void fullListDropsOldest101WhileLoading() {
        test::FakePlatform p;
        test::writeFile(logPath(p), crlf(numbered(1, 450)));
        ActivityLog log(200);
        log.LoadLog();
        // Refused at 201, 302 and 403: 1-101, 102-202 and 203-303 are dropped.
        QCOMPARE(log.lines(), numbered(304, 450));
    }

    void entryIntoFullListDropsOldestWithoutReadingTheFile() {
        test::FakePlatform p;
        test::writeFile(logPath(p), crlf(numbered(1, 200)));
        ActivityLog log(200);
        log.LoadLog();
        // What the file holds now is not read again: the list trims itself.
        test::writeFile(logPath(p), crlf({"other"}));
        // Both spies are attached after LoadLog, so its own reload is not counted.
        QSignalSpy reloaded(&log, &ActivityLog::reloaded);
        QSignalSpy dropped(&log, &ActivityLog::oldestDropped);
        log.MakeLogEntry(QStringLiteral("Scan completed."));
        QCOMPARE(reloaded.count(), 0);
        QCOMPARE(dropped.count(), 1);
        QCOMPARE(dropped.first().first().toInt(), 101);
        QCOMPARE(log.lines(), numbered(102, 200) << Stamp + "Scan completed.");
        QCOMPARE(test::readFile(logPath(p)), crlf({"other", Stamp + "Scan completed."}));
    }

    // With no log file there is nothing to open, so the export writes one holding a single blank
    // line and then passes its path to the viewer.
    void exportCreatesMissingFileAndOpensIt() {
        test::FakePlatform p;
        auto viewer = std::make_unique<RecordingViewer>();
        // The platform takes ownership of the viewer in the next step, so a plain pointer is kept
        // to read the recorded paths.
        RecordingViewer* opened = viewer.get();
        platform().setViewer(std::move(viewer));
        ActivityLog log;
        log.exportForPrinting(false);
        QCOMPARE(test::readFile(logPath(p)), QByteArray(" \r\n"));
        QCOMPARE(opened->paths, QStringList{logPath(p)});
        QVERIFY(p.messages->shown.isEmpty());
    }

    // With false the file keeps all its 1600 lines. With true it is saved before it is opened,
    // which trims it to the last 1500.
    void exportWhileErrorLogShownLeavesFileAlone() {
        test::FakePlatform p;
        test::writeFile(logPath(p), crlf(numbered(1, 1600)));
        ActivityLog log;
        log.LoadLog();
        platform().setViewer(std::make_unique<RecordingViewer>());
        log.exportForPrinting(false);
        QCOMPARE(test::readFile(logPath(p)), crlf(numbered(1, 1600)));
        log.exportForPrinting(true);
        QCOMPARE(test::readFile(logPath(p)), crlf(numbered(101, 1600)));
    }

    // A failure from the viewer becomes one critical message for the user.
    void exportWithoutViewerSaysSo() {
        test::FakePlatform p;
        auto viewer = std::make_unique<RecordingViewer>();
        viewer->result = Failure::of(Err::FileNotFound);
        platform().setViewer(std::move(viewer));
        ActivityLog log;
        log.exportForPrinting(true);
        QCOMPARE(p.messages->shown.size(), 1);
        QCOMPARE(p.messages->shown[0].text,
                 QStringLiteral("Morvantis is unable to locate the default viewer."));
        QCOMPARE(p.messages->shown[0].icon, Icon::Critical);
    }

    // A missing error log is an empty result, not a failure. Otherwise each field gets its own
    // line: quotes are stripped and protect a comma inside them, a bare comma separates two
    // fields, and the # marks of a date stay.
    void errorLogShowsEveryField() {
        test::FakePlatform p;
        QCOMPARE(ActivityLog::errorLogLines().value(), QStringList());
        test::writeFile(p.pathInProgramDir(QStringLiteral("errorlg.txt")),
                        "\" \"\r\n#1998-03-04 21:05:07#\r\n\"a,b\"\r\nc,d\n");
        QCOMPARE(ActivityLog::errorLogLines().value(),
                 (QStringList{" ", "#1998-03-04 21:05:07#", "a,b", "c", "d"}));
    }

  private:
    // Stands in for the desktop's viewer: it opens nothing, notes each path and returns whatever
    // result the test has set.
    class RecordingViewer : public Viewer {
      public:
        Status open(const QString& path) override {
            paths << path;
            return result;
        }
        QStringList paths;
        // Left as constructed it means success. A test sets a failure here before handing the
        // viewer over.
        Status result;
    };
};

QTEST_GUILESS_MAIN(ActivityLogTest)
#include "tst_activitylog.moc"
