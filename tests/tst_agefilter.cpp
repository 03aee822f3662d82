// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include "core/scan/AgeFilter.h"
#include "core/scan/DateTimeMod.h"
#include "core/scan/UnprotectedWarning.h"
#include "core/shell/AppSettings.h"
#include "core/shell/SettingsModel.h"
#include "support/FakePlatform.h"

using namespace mv;

namespace {

// Builds a local time. The clock part defaults to midnight, so rows that only concern the date can
// leave it out.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// A filter whose session started at 31 March 1997 09:00.
struct Fixture {
    // The clock is set before GetSessionStart reads it. With no time since boot, the start is the
    // present minute, so 09:00:30 becomes 09:00:00. The change flag is cleared last, so that a
    // test sees only the changes it makes itself.
    Fixture() {
        p.environment->nowValue = at(1997, 3, 31, 9, 0, 30);
        p.environment->msSinceBoot = 0;
        filter.GetSessionStart();
        flags.SettingsChanged = false;
    }
    // The order of these members matters: the fake platform must exist before the settings and the
    // filter, and flags and filter both refer to settings.
    test::FakePlatform p;
    SettingsModel settings;
    SettingsFlags& flags = settings.flags();
    AgeFilter filter{settings};
};

// Starts every caption of the age note, even the one for an unknown unit. Its line break is a lone
// carriage return, which the comparisons expect unchanged.
const QString lead = QStringLiteral("List all files older than\r");

}  // namespace

// Covers the date arithmetic in DateTimeMod first, then the AgeFilter built on it: how the session
// start is found, how unit and count move the limit, which controls are enabled, and which files
// count as old. As elsewhere, a Status is true when it holds a failure.
class AgeFilterTest : public QObject {
    Q_OBJECT

  private slots:
    // Captions contain dates in the locale's short form, so the locale is fixed to keep the
    // expected texts valid on every machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // A day that the target month lacks runs over into the next month and is not cut back to the
    // month's end. One month back from 31 March 1997 would be 31 February, which is three days
    // past the 28th, so 3 March.
    void shifts_data() {
        QTest::addColumn<QDateTime>("working");
        QTest::addColumn<QString>("shift");
        QTest::addColumn<int>("amount");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("month back from 31 March")
            << at(1997, 3, 31, 9) << "month" << -1 << at(1997, 3, 3, 9);
        QTest::newRow("month on from 31 January")
            << at(1997, 1, 31, 9) << "month" << 1 << at(1997, 3, 3, 9);
        // Thirteen months are one year and one month: January 1997 goes to January 1996, then to
        // December 1995. The time of day is carried along.
        QTest::newRow("months back across the year")
            << at(1997, 1, 15, 6, 7, 8) << "month" << -13 << at(1995, 12, 15, 6, 7, 8);
        QTest::newRow("24 months back") << at(1997, 3, 31) << "month" << -24 << at(1995, 3, 31);
        // 1997 and 1995 have no 29 February, so a year's step in either direction lands on 1
        // March.
        QTest::newRow("year on from 29 February")
            << at(1996, 2, 29, 12) << "year" << 1 << at(1997, 3, 1, 12);
        QTest::newRow("year back from 29 February")
            << at(1996, 2, 29) << "year" << -1 << at(1995, 3, 1);
        // Days are counted exactly: 28 of them lead from 1 March to 1 February, and the other
        // three to 29 January.
        QTest::newRow("31 days back") << at(1997, 3, 1, 9) << "day" << -31 << at(1997, 1, 29, 9);
        QTest::newRow("two weeks back") << at(1997, 3, 10, 9) << "day" << -14 << at(1997, 2, 24, 9);
        QTest::newRow("day back over the leap day")
            << at(1996, 3, 1) << "day" << -1 << at(1996, 2, 29);
        QTest::newRow("hours back over midnight")
            << at(1997, 3, 1, 1, 30) << "hour" << -3 << at(1997, 2, 28, 22, 30);
        QTest::newRow("minutes back over the year")
            << at(1998, 1, 1, 0, 10) << "minute" << -20 << at(1997, 12, 31, 23, 50);
        QTest::newRow("a day of seconds")
            << at(1997, 3, 1, 9) << "second" << -86400 << at(1997, 2, 28, 9);
    }
    // The shift column picks the one method to call. A misspelt name would call none, and the
    // comparison with expected would then fail.
    void shifts() {
        QFETCH(QDateTime, working);
        QFETCH(QString, shift);
        QFETCH(int, amount);
        QFETCH(QDateTime, expected);
        test::FakePlatform p;
        DateTimeMod mod;
        mod.setWorkingDate(working);
        if (shift == "year")
            mod.CYear(amount);
        if (shift == "month")
            mod.CMonth(amount);
        if (shift == "day")
            mod.CDay(amount);
        if (shift == "hour")
            mod.CHour(amount);
        if (shift == "minute")
            mod.CMinute(amount);
        if (shift == "second")
            mod.CSecond(amount);
        QCOMPARE(mod.NewDate(), expected);
        // A shift writes its result to NewDate only. The working date stays as the base for the
        // next shift.
        QCOMPARE(mod.WorkingDate(), working);
    }

    // Guards the small error that comes from holding the hour and minute steps in single
    // precision. Switching them to double would give exact hours and minutes and fail here.
    void hourAndMinuteStepsAreSinglePrecision() {
        test::FakePlatform p;
        DateTimeMod mod;
        const QDateTime w = at(1997, 3, 31, 9);
        mod.setWorkingDate(w);
        // 1/24 in single precision is 0.0416666679084301 days: 23 hours back
        // reach 2.47 ms further.
        mod.CHour(-23);
        // 23 hours are 82,800,000 ms, and the extra 2.47 ms round to 2.
        QCOMPARE(w.msecsTo(mod.NewDate()), qint64(-82800002));
        // 1/1440 is 0.0006944444612599909 days: 30,000 minutes reach 43.6 ms further.
        mod.CMinute(-30000);
        // 30,000 minutes are 1,800,000,000 ms, and 43.6 rounds up to 44, so cutting off the
        // fraction would not pass. The 23 hours from before are not included, since each shift
        // starts again from the working date.
        QCOMPARE(w.msecsTo(mod.NewDate()), qint64(-1800000044));
        QCOMPARE(mod.WorkingDate(), w);
    }

    // A new DateTimeMod starts linked, with the present time as its working date. Setting the
    // working date also resets NewDate, but setting NewDate leaves the working date alone.
    void workingDateSetsNewDateButNotTheOtherWay() {
        test::FakePlatform p;
        DateTimeMod mod;
        QVERIFY(mod.DateTimeLink());
        QCOMPARE(mod.WorkingDate(), p.environment->nowValue);
        mod.setNewDate(at(2000, 1, 1));
        QCOMPARE(mod.WorkingDate(), p.environment->nowValue);
        mod.setWorkingDate(at(1999, 5, 5));
        QCOMPARE(mod.NewDate(), at(1999, 5, 5));
    }

    // With the link off, an hour shift wraps around the clock and keeps the date: 22:30 plus 3
    // hours gives 01:30 on the same 1 March. The minute shift then starts from 22:30 again, not
    // from 01:30.
    void unlinkedTimeShiftsStayOnTheDay() {
        test::FakePlatform p;
        DateTimeMod mod;
        mod.setDateTimeLink(false);
        mod.setWorkingDate(at(1997, 3, 1, 22, 30));
        mod.CHour(3);
        QCOMPARE(mod.NewDate(), at(1997, 3, 1, 1, 30));
        mod.CMinute(-5);
        QCOMPARE(mod.NewDate(), at(1997, 3, 1, 22, 25));
    }

    // The start is the present time less one minute for each full 59,729 ms since boot, with the
    // seconds then dropped. For 36,000,000 ms that is 602 steps, or 10 hours 2 minutes, so
    // 21:05:07 leads to 11:03:07 and then 11:03.
    void sessionStart_data() {
        QTest::addColumn<qint64>("msSinceBoot");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("start");
        const QDateTime now = at(1998, 3, 4, 21, 5, 7);
        QTest::newRow("just booted") << qint64(0) << now << at(1998, 3, 4, 21, 5);
        // Exactly 120 steps go back two hours. One millisecond less, in the next row, makes only
        // 119 full steps, so the start is a minute later.
        QTest::newRow("120 steps") << qint64(59729) * 120 << now << at(1998, 3, 4, 19, 5);
        QTest::newRow("one ms less") << qint64(59729) * 120 - 1 << now << at(1998, 3, 4, 19, 6);
        // 602 single-precision minute steps land 1 ms before 11:03:00; the minute holds.
        QTest::newRow("present on the minute")
            << qint64(36000000) << at(1998, 3, 4, 21, 5) << at(1998, 3, 4, 11, 3);
        // 10 hours: 602 steps of 59,729 ms, not 600 minutes.
        QTest::newRow("ten hours") << qint64(36000000) << now << at(1998, 3, 4, 11, 3);
        // 40 days: beyond a 16-bit minute count and a 32-bit millisecond count.
        QTest::newRow("forty days") << qint64(40) * 86400000 << now << at(1998, 1, 23, 16, 44);
    }
    // The clock and the time since boot must be set before GetSessionStart. Besides storing the
    // start, that call loads it into both dates of the filter's DateTimeMod, from which later
    // shifts are counted.
    void sessionStart() {
        QFETCH(qint64, msSinceBoot);
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, start);
        test::FakePlatform p;
        p.environment->msSinceBoot = msSinceBoot;
        p.environment->nowValue = now;
        SettingsModel settings;
        AgeFilter filter(settings);
        filter.GetSessionStart();
        QCOMPARE(filter.sessionStart(), start);
        QCOMPARE(filter.dateTimeMod().WorkingDate(), start);
        QCOMPARE(filter.dateTimeMod().NewDate(), start);
    }

    // A new unit brings its own upper limit and puts the count back to 1. The age limit is then
    // worked out afresh from the session start: first 31 March less 5 days, then 09:00 less 1
    // hour, with nothing left of the 5 days.
    void unitChangeSetsRangeAndResetsCount() {
        Fixture f;
        f.filter.chooseUnit(QStringLiteral("Day(s)"));
        QCOMPARE(f.filter.countLimit(), 31);
        QVERIFY(!f.filter.setCount(5));
        QCOMPARE(f.filter.dateTimeMod().NewDate(), at(1997, 3, 26, 9));
        QCOMPARE(f.filter.measureText(), QStringLiteral("5"));
        f.filter.chooseUnit(QStringLiteral("Hour(s)"));
        QCOMPARE(f.filter.count(), 1);
        QCOMPARE(f.filter.countLimit(), 23);
        QCOMPARE(f.filter.measureText(), QStringLiteral("1"));
        QCOMPARE(f.filter.unitText(), QStringLiteral("Hour(s)"));
        QCOMPARE(f.filter.dateTimeMod().NewDate(), at(1997, 3, 31, 8));
        QCOMPARE(f.filter.ageNoteCaption(),
                 lead + "Current Session and 1 Hour \ror 3/31/97 8:00:00 AM");
        QVERIFY(f.filter.scrollEnabled());
        QVERIFY(f.filter.measureEnabled());
        QVERIFY(f.flags.SettingsChanged);
    }

    // Units are compared without regard to case. Choosing the present one again must not reset the
    // count to 1 or mark the settings as changed.
    void theUnitAlreadyAppliedChangesNothing() {
        Fixture f;
        f.filter.chooseUnit(QStringLiteral("Day(s)"));
        QVERIFY(!f.filter.setCount(5));
        f.flags.SettingsChanged = false;
        f.filter.chooseUnit(QStringLiteral("DAY(S)"));
        QCOMPARE(f.filter.count(), 5);
        QCOMPARE(f.filter.countLimit(), 31);
        QCOMPARE(f.filter.dateTimeMod().NewDate(), at(1997, 3, 26, 9));
        QVERIFY(!f.flags.SettingsChanged);
    }

    // There is nothing to count for the current session, so the count goes back to 1 and its
    // controls are locked. The unit text then shows the session's start time in place of a unit.
    void currentSessionShowsTheStartAndLocksTheCount() {
        Fixture f;
        f.filter.chooseUnit(QStringLiteral("Week(s)"));
        QVERIFY(!f.filter.setCount(3));
        f.filter.chooseUnit(QStringLiteral("Current Session"));
        QCOMPARE(f.filter.count(), 1);
        QCOMPARE(f.filter.countLimit(), 4);  // the range stays as the last unit set it
        QVERIFY(!f.filter.scrollEnabled());
        QVERIFY(!f.filter.measureEnabled());
        QCOMPARE(f.filter.unitText(), QStringLiteral("3/31/97 9:00:00 AM"));
        QCOMPARE(f.filter.ageNoteCaption(), lead + "Current Session");
        QCOMPARE(f.filter.lastUnitApplied(), QStringLiteral("Current Session"));
    }

    // Months run from 1 to 24, so 0, 25 and -1 are refused with an error, and neither the count
    // nor the change flag moves. The upper end itself is accepted: 24 months back is 31 March
    // 1995.
    void countOutsideItsRangeIsRefused() {
        Fixture f;
        f.filter.chooseUnit(QStringLiteral("Month(s)"));
        f.flags.SettingsChanged = false;
        for (int bad : {0, 25, -1}) {
            const Status s = f.filter.setCount(bad);
            QVERIFY(s);
            QCOMPARE(s->code, Err::InvalidPropertyValue);
        }
        QCOMPARE(f.filter.count(), 1);
        QVERIFY(!f.flags.SettingsChanged);
        QVERIFY(!f.filter.setCount(24));
        QCOMPARE(f.filter.dateTimeMod().NewDate(), at(1995, 3, 31, 9));
    }

    // The unit is singular for 1 and plural above it, and the time is the limit that results. One
    // month back from 31 March gives 3/3/97 because of the short February, while two months back
    // finds a real 31 January.
    void captions_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("caption");
        QTest::newRow("one hour") << "Hour(s)" << 1
                                  << "Current Session and 1 Hour \ror 3/31/97 8:00:00 AM";
        QTest::newRow("two hours")
            << "Hour(s)" << 2 << "Current Session and 2 Hours \ror 3/31/97 7:00:00 AM";
        QTest::newRow("three days")
            << "Day(s)" << 3 << "Current Session and 3 Days \ror 3/28/97 9:00:00 AM";
        QTest::newRow("one week") << "Week(s)" << 1
                                  << "Current Session and 1 Week \ror 3/24/97 9:00:00 AM";
        QTest::newRow("two weeks")
            << "Week(s)" << 2 << "Current Session and 2 Weeks \ror 3/17/97 9:00:00 AM";
        QTest::newRow("one month")
            << "Month(s)" << 1 << "Current Session and 1 Month \ror 3/3/97 9:00:00 AM";
        QTest::newRow("two months")
            << "Month(s)" << 2 << "Current Session and 2 Months \ror 1/31/97 9:00:00 AM";
        QTest::newRow("current session") << "Current Session" << 1 << "Current Session";
        // A unit the filter does not know adds nothing after the opening words, yet a count of 1
        // is still accepted.
        QTest::newRow("unknown unit") << "Year(s)" << 1 << "";
    }
    void captions() {
        QFETCH(QString, unit);
        QFETCH(int, count);
        QFETCH(QString, caption);
        Fixture f;
        f.filter.chooseUnit(unit);
        QVERIFY(!f.filter.setCount(count));
        QCOMPARE(f.filter.ageNoteCaption(), lead + caption);
    }

    // The two columns are opposites: the warning mentions the file restrictions only when those
    // are off as well.
    void disabledOptionLocksTheFrameAndWarns_data() {
        QTest::addColumn<bool>("fileRestrictionsOn");
        QTest::addColumn<bool>("restrictionsNamed");
        QTest::newRow("restrictions on") << true << false;
        QTest::newRow("restrictions off") << false << true;
    }
    // Switching date checking off locks all four controls, marks the settings as changed and warns
    // exactly once.
    void disabledOptionLocksTheFrameAndWarns() {
        QFETCH(bool, fileRestrictionsOn);
        QFETCH(bool, restrictionsNamed);
        Fixture f;
        f.filter.chooseUnit(QStringLiteral("Day(s)"));
        f.flags.SettingsChanged = false;
        f.filter.setOption(AgeOption::Disabled);
        f.filter.disableDateChecking(fileRestrictionsOn);
        QVERIFY(!f.filter.scrollEnabled());
        QVERIFY(!f.filter.measureEnabled());
        QVERIFY(!f.filter.unitTextEnabled());
        QVERIFY(!f.filter.comboEnabled());
        QVERIFY(f.flags.SettingsChanged);
        // The expected text comes from the same function that words the warning, so this checks
        // which variant is shown and how often, not the wording itself.
        QCOMPARE(f.p.messages->texts(), QStringList{WarnUnprotectedText(restrictionsNamed, true)});
        QCOMPARE(f.p.messages->shown.first().icon, Icon::Exclamation);
        QCOMPARE(f.filter.option(), AgeOption::Disabled);
    }

    // Switching back on frees the unit controls in both rows. The count stays locked for the
    // current session, as it does when that unit is chosen.
    void enabledOptionUnlocksTheCountUnlessCurrentSession_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("countEnabled");
        QTest::newRow("days") << "Day(s)" << true;
        QTest::newRow("current session") << "Current Session" << false;
    }
    void enabledOptionUnlocksTheCountUnlessCurrentSession() {
        QFETCH(QString, unit);
        QFETCH(bool, countEnabled);
        Fixture f;
        f.filter.chooseUnit(unit);
        // Locks everything first, so that the enabled states below can only come from
        // enableDateChecking.
        f.filter.disableDateChecking(true);
        f.flags.SettingsChanged = false;
        f.filter.setOption(AgeOption::Enabled);
        f.filter.enableDateChecking();
        QCOMPARE(f.filter.scrollEnabled(), countEnabled);
        QCOMPARE(f.filter.measureEnabled(), countEnabled);
        QVERIFY(f.filter.unitTextEnabled());
        QVERIFY(f.filter.comboEnabled());
        QVERIFY(f.flags.SettingsChanged);
    }

    // A file is old only if it was written strictly before the limit; a time equal to the limit is
    // not old. In the last row the limit is 07:00, so a file from 08:00 is too young although it
    // is older than the session.
    void dateOK_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("count");
        QTest::addColumn<QDateTime>("written");
        QTest::addColumn<bool>("old");
        QTest::newRow("a minute before the session")
            << "Current Session" << 1 << at(1997, 3, 31, 8, 59) << true;
        QTest::newRow("at the session start")
            << "Current Session" << 1 << at(1997, 3, 31, 9) << false;
        QTest::newRow("after the session start")
            << "Current Session" << 1 << at(1997, 3, 31, 9, 0, 1) << false;
        QTest::newRow("two weeks: a second before")
            << "Week(s)" << 2 << at(1997, 3, 17, 8, 59, 59) << true;
        QTest::newRow("two weeks: at the limit") << "Week(s)" << 2 << at(1997, 3, 17, 9) << false;
        QTest::newRow("a month: 3 March 09:00") << "Month(s)" << 1 << at(1997, 3, 3, 9) << false;
        QTest::newRow("a month: 2 March") << "Month(s)" << 1 << at(1997, 3, 2, 9) << true;
        QTest::newRow("hours: older than session, younger than limit")
            << "Hour(s)" << 2 << at(1997, 3, 31, 8) << false;
    }
    // The file is real and its modification time is set by hand, so DateOK reads it from the disk
    // as it would in a scan.
    void dateOK() {
        QFETCH(QString, unit);
        QFETCH(int, count);
        QFETCH(QDateTime, written);
        QFETCH(bool, old);
        Fixture f;
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("a.tmp")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The time can only be set while the file is open, and it must be set before DateOK reads
        // it.
        QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
        file.close();
        f.filter.setOption(AgeOption::Enabled);
        f.filter.chooseUnit(unit);
        QVERIFY(!f.filter.setCount(count));
        QCOMPARE(f.filter.DateOK(dir.path(), QStringLiteral("a.tmp")), old);
        QVERIFY(f.p.messages->shown.isEmpty());
    }

    // With the option disabled, a file passes even if its time cannot be read. With it enabled,
    // the same file is refused, so an unknown age never counts as old.
    void dateOKWhenTheTimeCannotBeRead() {
        Fixture f;
        f.filter.chooseUnit(QStringLiteral("Current Session"));
        QTemporaryDir dir;
        f.filter.setOption(AgeOption::Disabled);
        QVERIFY(f.filter.DateOK(dir.path(), QStringLiteral("missing.tmp")));
        QVERIFY(f.filter.DateOK(Failure::of(Err::PermissionDenied)));
        f.filter.setOption(AgeOption::Enabled);
        QVERIFY(!f.filter.DateOK(dir.path(), QStringLiteral("missing.tmp")));
        QVERIFY(!f.filter.DateOK(Failure::of(Err::BadFileName)));
        // A missing file and a bad file name are refused without a message. Checking this here
        // shows that the one message counted below comes from the denied permission alone.
        QVERIFY(f.p.messages->shown.isEmpty());
        QVERIFY(!f.filter.DateOK(Failure::of(Err::PermissionDenied)));
        QCOMPARE(f.p.messages->shown.size(), 1);
        QVERIFY(f.p.messages->shown.first().text.startsWith(
            QStringLiteral("Unexpected error # 70 occurred.")));
    }
};

QTEST_GUILESS_MAIN(AgeFilterTest)
#include "tst_agefilter.moc"
