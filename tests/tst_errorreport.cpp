// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFile>
#include <QTest>

#include "core/shell/CallTrace.h"
#include "core/shell/ErrorReport.h"
#include "core/shell/Guard.h"
#include "core/shell/QuotedItems.h"
#include "support/FakePlatform.h"

using namespace mv;

// Runs the error reporting code against a fake platform, whose message list and program directory
// catch the boxes shown and the log lines written. The call trace is state shared by the whole
// process: names pushed by a test, or by a guard while it lives, end up in the THREAD line of a
// report. Each reporting test makes its own FakePlatform before it pushes names or reports an
// error. The last two tests cover the readers that take quoted lines apart again.
class ErrorReportTest : public QObject {
    Q_OBJECT

    static QByteArray errorLog(const test::FakePlatform& p) {
        // A log that does not exist reads as an empty array, so a report that wrote nothing shows
        // up as a failed comparison in the test.
        QFile f(p.pathInProgramDir(QStringLiteral("errorlg.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

  private slots:
    // The trace puts a backslash before each name, so A and B read "\A\B"; popping takes off the
    // last backslash and what follows it, which leaves "\A". Popping an empty trace has to be
    // harmless.
    void popTrace_data() {
        QTest::addColumn<QStringList>("pushes");
        QTest::addColumn<QString>("afterPop");
        QTest::newRow("empty stays empty") << QStringList{} << QString();
        QTest::newRow("one name") << QStringList{"A"} << QString();
        QTest::newRow("two names") << QStringList{"A", "B"} << QStringLiteral("\\A");
    }
    void popTrace() {
        QFETCH(QStringList, pushes);
        QFETCH(QString, afterPop);
        // The trace outlives a data row, and no fake platform is made here, so it is emptied by
        // hand first.
        ResetTrace();
        for (const QString& name : pushes)
            PushTrace(name);
        PopTrace();
        QCOMPARE(CallTrace(), afterPop);
    }

    void reportShowsBoxAndWritesSixLines() {
        test::FakePlatform p;
        PushTrace(QStringLiteral("Form1_Load"));
        PushTrace(QStringLiteral("GetDataBase"));
        ReportUnexpectedError(380, QStringLiteral("Invalid property value"));
        QCOMPARE(p.messages->shown.size(), 1);
        const MessageRequest& box = p.messages->shown.first();
        // The description follows "occurred." with no blank between, and two bare carriage returns
        // part it from the closing sentence.
        QCOMPARE(box.text,
                 QStringLiteral("Unexpected error # 380 occurred.Invalid property value\r\r"
                                "Hit ENTER or press OK to attempt to resume now."));
        QCOMPARE(box.title, QStringLiteral("Morvantis"));
        QCOMPARE(box.icon, Icon::Critical);
        QCOMPARE(box.buttons, Buttons::Ok);
        // Texts stand in quotes, the moment between # marks without quotes, and each line ends in
        // CR LF. The time is the fake clock's own start value, as this test sets none.
        QCOMPARE(errorLog(p), QByteArray("\" \"\r\n"
                                         "#1998-03-04 21:05:07#\r\n"
                                         "\"Unexpected error # 380 occurred...\"\r\n"
                                         "\"DESCRIPTION - Invalid property value\"\r\n"
                                         "\"THREAD - \\Form1_Load\\GetDataBase\"\r\n"
                                         "\" \"\r\n"));
    }

    void twoReportsAppendTwoRecordsWithEmptyTraceAndNegativeCode() {
        test::FakePlatform p;
        p.environment->nowValue = QDateTime(QDate(2026, 1, 2), QTime(0, 0));
        ReportUnexpectedError(53, QStringLiteral("File not found"));
        ReportUnexpectedError(-5, QStringLiteral("x"));
        const QList<QByteArray> lines = errorLog(p).split('\n');
        QCOMPARE(lines.size(), 13);  // twelve lines and the empty rest after the last CR LF
        QCOMPARE(lines[1], QByteArray("#2026-01-02#\r"));
        QCOMPARE(lines[2], QByteArray("\"Unexpected error # 53 occurred...\"\r"));
        QCOMPARE(lines[4], QByteArray("\"THREAD - \"\r"));
        // The second record starts at index 6, so its error line is index 8. A minus sign takes
        // the place of the blank that stands before a positive number.
        QCOMPARE(lines[8], QByteArray("\"Unexpected error #-5 occurred...\"\r"));
        // The first 43 characters end inside the description, enough to check the number and the
        // join.
        QCOMPARE(p.messages->shown[0].text.left(43),
                 QStringLiteral("Unexpected error # 53 occurred.File not fou"));
    }

    // Records come and go whole: the oldest is dropped once there are 1,000,
    // whatever their line ends.
    void errorLogKeepsItsLastThousandRecords() {
        test::FakePlatform p;
        QByteArray old;
        // Fills the log to its limit with records 0 to 999. The DESCRIPTION line ends in a bare LF
        // and the others in CR LF, so a count that relied on one kind of line end would go wrong.
        for (int i = 0; i < kErrorLogRecords; ++i)
            old += QStringLiteral(
                       "\" \"\r\n#2025-01-01#\r\n\"Unexpected error # 9 occurred...\"\r\n"
                       "\"DESCRIPTION - old %1\"\n\"THREAD - \\A\"\r\n\" \"\r\n")
                       .arg(i)
                       .toUtf8();
        QFile f(p.pathInProgramDir(QStringLiteral("errorlg.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(old);
        // Closing flushes the records to disk before the report reads and rewrites the log.
        f.close();
        ReportUnexpectedError(53, QStringLiteral("File not found"));
        const QByteArray log = errorLog(p);
        QCOMPARE(log.count("DESCRIPTION - "), kErrorLogRecords);
        // Record 0 made room for the new one. The quote after "old 1" keeps this from matching old
        // 10 or old 100.
        QVERIFY(
            log.startsWith("\" \"\r\n#2025-01-01#\r\n\"Unexpected error # 9 occurred...\"\r\n"
                           "\"DESCRIPTION - old 1\"\n"));
        QVERIFY(log.endsWith("\"DESCRIPTION - File not found\"\r\n\"THREAD - \"\r\n\" \"\r\n"));
        QCOMPARE(p.messages->shown.size(), 1);
    }

    void countedRecordHasNoBoxAndNoClosingLine() {
        test::FakePlatform p;
        AppendCountedErrorRecord(9, QStringLiteral("Subscript out of range"), 3);
        QVERIFY(p.messages->shown.isEmpty());
        const QList<QByteArray> lines = errorLog(p).split('\n');
        // Six lines and the empty rest after the last CR LF: the counter line stands where a
        // normal record has its closing blank line.
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[5], QByteArray("\"COUNTER - 3\"\r"));
    }

    void guardReportsForeignCodesKeepsOwnAndPopsOnEveryWayOut() {
        test::FakePlatform p;
        {
            Guard outer(QStringLiteral("Outer"));
            {
                // The codes in braces are the guard's own: it hands them to its caller through
                // ownFailure() and shows no box. Other codes are reported.
                Guard g(QStringLiteral("PerformCompleteScan"), {Err::DeviceUnavailable});
                QVERIFY(!g.check(Status{Failure::of(Err::DeviceUnavailable)}));
                QCOMPARE(g.ownFailure()->code, Err::DeviceUnavailable);
                QVERIFY(p.messages->shown.isEmpty());
                bool nextStepRan = false;
                // A foreign failure thrown inside a step is caught and reported there, so the next
                // step still runs. The own failure from check() is not part of the count of 1.
                g.step([]() -> Status { throw Failure::of(Err::FileNotFound); });
                g.step([&] { nextStepRan = true; });
                QVERIFY(nextStepRan);
                QCOMPARE(g.reportedCount(), 1);
                QVERIFY(errorLog(p).contains("THREAD - \\Outer\\PerformCompleteScan"));
            }
            // Leaving the inner block destroyed the guard, which took its name off the trace and
            // left the outer one.
            QCOMPARE(CallTrace(), QStringLiteral("\\Outer"));
        }
        QCOMPARE(CallTrace(), QString());
    }

    // Quotes protect commas and blanks and are dropped from the result; the # marks of a date item
    // stay.
    void readFields_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("quoted") << "\"Tips = True\"" << QStringList{"Tips = True"};
        QTest::newRow("quoted comma") << "\"a,b\"" << QStringList{"a,b"};
        QTest::newRow("unquoted comma") << "a,b" << QStringList{"a", "b"};
        QTest::newRow("leading blanks") << "   \"x\"" << QStringList{"x"};
        QTest::newRow("single blank") << "\" \"" << QStringList{" "};
        QTest::newRow("date item") << "#1998-03-04#" << QStringList{"#1998-03-04#"};
    }
    void readFields() {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        // Qualified because the test of the same name hides the function inside this class.
        QCOMPARE(mv::readFields(line), fields);
    }

    void splitLinesAcceptsBothLineEnds() {
        // The line end after "c" closes that line and does not start an empty fourth one.
        QCOMPARE(splitLines(QStringLiteral("a\r\nb\nc\r\n")), (QStringList{"a", "b", "c"}));
    }
};

QTEST_GUILESS_MAIN(ErrorReportTest)
#include "tst_errorreport.moc"
