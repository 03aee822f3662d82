// SPDX-License-Identifier: GPL-3.0-or-later

#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include "core/shell/AppSettings.h"
#include "core/shell/CallTrace.h"
#include "core/shell/ConfigFile.h"
#include "core/shell/ExtensionString.h"
#include "core/shell/SettingsModel.h"
#include "support/FakePlatform.h"

using namespace mv;

namespace {

// Line texts as the file holds them: each between quotes, ended by CR LF.
QByteArray quoted(const QStringList& texts) {
    // Each text becomes a quoted field on its own line: Tips = True is stored as "Tips = True"
    // followed by CR LF. Quotes inside a text are not doubled, so callers must pass texts without
    // any. Commas are fine, because the surrounding quotes keep them within one field.
    QByteArray bytes;
    for (const QString& t : texts)
        bytes += '"' + t.toUtf8() + "\"\r\n";
    return bytes;
}

// The documented six first, then the junk of Linux desktops and developers.
const QStringList kDefaultPatterns{"*.tmp",
                                   "*.~*",
                                   "*.?$$",
                                   "*._dd",
                                   "*.chk",
                                   "*.fts",
                                   "*~",
                                   ".~lock.*#",
                                   "~$*",
                                   "*.temp",
                                   "*.part",
                                   "*.crdownload",
                                   "core",
                                   "core.*",
                                   "hs_err_pid*.log",
                                   "replay_pid*.log",
                                   "npm-debug.log*",
                                   "yarn-error.log",
                                   "*.pyc",
                                   "*.pyo",
                                   ".goutputstream-*",
                                   "Thumbs.db",
                                   "ehthumbs.db",
                                   ".DS_Store",
                                   "._*"};

// The documented 32 first, then shared code, system configuration and keys.
const QStringList kDefaultExtensions{
    ".sys",   ".com",  ".exe",     ".dll",      ".vbx",    ".drv",   ".ocx",    ".ini",
    ".hlp",   ".swp",  ".bat",     ".par",      ".cpl",    ".nls",   ".req",    ".acm",
    ".tsk",   ".cfg",  ".kbd",     ".386",      ".tlb",    ".mod",   ".cp$",    ".3gr",
    ".pdr",   ".mpd",  ".icm",     ".olb",      ".cab",    ".dat",   ".lnk",    ".pif",
    ".so",    ".ko",   ".desktop", ".service",  ".socket", ".timer", ".target", ".mount",
    ".rules", ".conf", ".sh",      ".pem",      ".key",    ".pub",   ".crt",    ".p12",
    ".pfx",   ".ppk",  ".jks",     ".keystore", ".gpg",    ".asc",   ".kbx",    ".kdbx"};

// The fresh file, line by line from the documented layout.
QByteArray freshFile() {
    // Numbers have one blank after the equals sign here. SaveDataBase puts two before gRBMessage
    // and ScheduleEnable when they are 1, so this layout cannot be reused for what a save writes.
    QStringList lines{"[OneSettings]",
                      "Tips = True",
                      "FileRestrictions = True",
                      "Turbo = True",
                      "NumFiles = True",
                      "WelcomeScreen = False",
                      "gRBMessage = 0",
                      "[TwoSettings]",
                      "OlderThanTwo = True",
                      "MultiplyTwo = Current Session",
                      "MeasureTwo = 1",
                      "[ThreeSettings]",
                      "ScheduleEnable = 0",
                      "Complete = True",
                      "[PatternList]"};
    // A list runs from its header to the next bracketed line, so "[]" is needed before the
    // following header. The last list has none, since the end of the file closes it.
    lines << kDefaultPatterns << "[]"
          << "[DriveList]"
          << "New"
          << "[]";
    lines << "[DefaultExtentions]" << kDefaultExtensions << "[]";
    lines << "[UserExtentions]" << kDefaultExtensions;
    return quoted(lines);
}

// Spells booleans in lower case, as the "Name=value" checks in the data tables do; the file itself
// uses True and False.
QString boolText(bool b) {
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

// Every setting (and the drive-list flag) by name, as text.
QMap<QString, QString> fields(const AppSettings& s, bool driveListIsNew = false) {
    // Turning everything into text lets one QCOMPARE cover all settings and lets table rows name a
    // setting by a string. The keys follow the spelling in the file, hence "DefaultExtentions" for
    // the member DefaultExtensions. An unset OlderThanTwo shows as "none", which keeps it distinct
    // from false.
    return {{"Tips", boolText(s.Tips)},
            {"FileRestrictions", boolText(s.FileRestrictions)},
            {"Turbo", boolText(s.Turbo)},
            {"NumFiles", boolText(s.NumFiles)},
            {"WelcomeScreen", boolText(s.WelcomeScreen)},
            {"gRBMessage", QString::number(s.gRBMessage)},
            {"RecycleBinWarning", boolText(s.RecycleBinWarning)},
            {"OlderThanTwo", s.OlderThanTwo ? boolText(*s.OlderThanTwo) : QStringLiteral("none")},
            {"MultiplyTwo", s.MultiplyTwo},
            {"MeasureTwo", QString::number(s.MeasureTwo)},
            {"ScheduleEnable", QString::number(s.ScheduleEnable)},
            {"Complete", boolText(s.Complete)},
            {"PatternList", s.PatternList.join('|')},
            {"DriveList", s.DriveList.join('|')},
            {"DefaultExtentions", s.DefaultExtensions},
            {"UserExtentions", s.UserExtensions},
            {"DriveListIsNew", boolText(driveListIsNew)}};
}

// The flag for a new drive list is held by the model and not by AppSettings, so it has to be
// passed along separately.
QMap<QString, QString> fields(const SettingsModel& loaded) {
    return fields(loaded.values(), loaded.driveListIsNew());
}

// A file that cannot be opened reads as empty, so comparing the result with expected non-empty
// bytes also fails when the file is missing.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY leaves the function with a plain return when it fails, so this helper has to return
// void. Opening with WriteOnly truncates, so nothing of an earlier file remains behind shorter
// contents.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The order matters: ticked drives are expected in this order, whatever order the file names them
// in.
const QStringList kDrives{"/", "/home", "/media/usb"};

// The fields of the settings loaded from the file.
QMap<QString, QString> loadedFields(const QStringList& drives = kDrives) {
    // Every call loads into a new model, so nothing from an earlier load in the same test can show
    // up in the result.
    SettingsModel sink(drives);
    GetDataBase(sink);
    return fields(sink);
}

// Writes beyond the limit fail (with SIGXFSZ ignored) for as long as it lives.
class FileSizeLimit {
  public:
    // Without ignoring SIGXFSZ, the first write past the limit would end the test process by that
    // signal; ignored, the write returns an error that the tested code can handle. The signal
    // stays ignored after the object is gone.
    explicit FileSizeLimit(rlim_t bytes) {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Copying the saved limits keeps the hard limit as it was and lowers just the soft one. An
        // unprivileged process may raise its soft limit up to the hard one, but cannot raise a
        // lowered hard limit, so the destructor depends on this.
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit applies to the whole process, so without this step later tests would also fail to
    // write larger files.
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

  private:
    // The limits in force before the constructor changed them; the destructor puts them back.
    rlimit saved_{};
};

}  // namespace

// Checks how the settings file is created, loaded and saved, and what is reported when that goes
// wrong. QTest runs a slot once for each row that the slot of the same name with _data sets up.
// Tests that touch files create their own FakePlatform first and find the file through
// configFilePath(). Most load tests write bytes, load them into a SettingsModel and compare the
// fields as text, then look at the message boxes and sometimes the error log.
class ConfigTest : public QObject {
    Q_OBJECT

  private slots:
    // Old contents are put in place first, so the exact comparison also proves that the file is
    // replaced and not appended to.
    void createWritesTheFreshFileOverAnyOld() {
        test::FakePlatform p;
        writeAll(configFilePath(), "old contents that are longer than nothing\r\n");
        CreateSettingsFile();
        QCOMPARE(readAll(configFilePath()), freshFile());
        // The 159 lines are 15 up to the pattern header, 25 patterns and their terminator, 3 for
        // the drive list, 58 for the default extensions (header, 56 entries, terminator) and 57
        // for the user extensions, which have no terminator. Counting them guards against an entry
        // lost from the tables above, which the comparison with freshFile() alone would not notice
        // if both sides changed.
        QCOMPARE(readAll(configFilePath()).count("\r\n"), 159);
        QVERIFY(p.messages->shown.isEmpty());
        // An empty trace after the call shows that the routine took its own entry off again.
        QCOMPARE(CallTrace(), QString());
    }

    // Both rows must give the same settings: one starts with no file and relies on the load to
    // create it, the other reads the same lines ended by LF alone.
    void loadFreshFile_data() {
        QTest::addColumn<bool>("lfOnly");
        QTest::newRow("missing file is created") << false;
        QTest::newRow("LF line ends") << true;
    }
    void loadFreshFile() {
        QFETCH(bool, lfOnly);
        test::FakePlatform p;
        if (lfOnly)
            writeAll(configFilePath(), freshFile().replace("\r\n", "\n"));
        // Loading comes before the check of the file, because in the first row it is the load that
        // writes it.
        const auto f = loadedFields();
        if (!lfOnly)
            QCOMPARE(readAll(configFilePath()), freshFile());
        QVERIFY(p.messages->shown.isEmpty());
        // RecycleBinWarning and DriveListIsNew have no key of their own in the file. The first
        // follows from gRBMessage being 0, the second from the entry "New" in the drive list.
        for (const char* on : {"Tips", "FileRestrictions", "Turbo", "NumFiles", "OlderThanTwo",
                               "Complete", "RecycleBinWarning", "DriveListIsNew"})
            QCOMPARE(f[on], QStringLiteral("true"));
        QCOMPARE(f["WelcomeScreen"], QStringLiteral("false"));
        QCOMPARE(f["MultiplyTwo"], QStringLiteral("Current Session"));
        QCOMPARE(f["MeasureTwo"], QStringLiteral("1"));
        QCOMPARE(f["ScheduleEnable"], QStringLiteral("0"));
        QCOMPARE(f["PatternList"], kDefaultPatterns.join('|'));
        // "New" only sets the flag and is not kept as a drive, so the list itself stays empty.
        QCOMPARE(f["DriveList"], QString());
        // Extensions are held as one string without separators, since each entry brings its own
        // dot: ".sys" and ".com" become ".sys.com".
        QCOMPARE(f["DefaultExtentions"], kDefaultExtensions.join(QString()));
        QCOMPARE(f["UserExtentions"], kDefaultExtensions.join(QString()));
        QCOMPARE(CallTrace(), QString());
    }

    // Every row here must load without a message, including those with odd values; input that is
    // reported belongs in loadReportsAndGoesOn.
    void loadValues_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("expected");  // "Name=value" checks
        QTest::newRow("Tips false clears") << quoted({"Tips = false"}) << QStringList{"Tips=false"};
        // Tips is true before a load, so the first line turns it off to make the effect of the
        // second visible. Any value other than "false", in whatever case, turns it on, even 0 or
        // nothing.
        QTest::newRow("Tips 0 sets")
            << quoted({"Tips = False", "Tips = 0"}) << QStringList{"Tips=true"};
        QTest::newRow("Tips yes sets")
            << quoted({"Tips = False", "Tips = yes"}) << QStringList{"Tips=true"};
        QTest::newRow("Tips empty sets")
            << quoted({"Tips = False", "Tips = "}) << QStringList{"Tips=true"};
        // The blanks around the equals sign are part of what is matched. "Tips=True" therefore
        // changes nothing, and the false from the line before remains, without a report.
        QTest::newRow("key without blanks ignored")
            << quoted({"Tips = False", "Tips=True"}) << QStringList{"Tips=false"};
        QTest::newRow("key case ignored") << quoted({"tIPS = FALSE"}) << QStringList{"Tips=false"};
        QTest::newRow("other booleans false")
            << quoted({"FileRestrictions = False", "Turbo = false", "NumFiles = FALSE",
                       "Complete = False"})
            << QStringList{"FileRestrictions=false", "Turbo=false", "NumFiles=false",
                           "Complete=false"};
        // The two settings treat unknown words in opposite ways: "no" turns WelcomeScreen on, as
        // only "False" turns it off, while "yes" leaves OlderThanTwo off, as only "True" turns it
        // on.
        QTest::newRow("WelcomeScreen anything but False")
            << quoted({"WelcomeScreen = no"}) << QStringList{"WelcomeScreen=true"};
        QTest::newRow("OlderThanTwo TRUE enables")
            << quoted({"OlderThanTwo = TRUE"}) << QStringList{"OlderThanTwo=true"};
        QTest::newRow("OlderThanTwo yes disables")
            << quoted({"OlderThanTwo = yes"}) << QStringList{"OlderThanTwo=false"};
        QTest::newRow("gRBMessage one blank")
            << quoted({"gRBMessage = 1"}) << QStringList{"gRBMessage=1", "RecycleBinWarning=false"};
        // SaveDataBase writes "gRBMessage =  1" with two blanks and the fresh file has one, so
        // both forms must load alike.
        QTest::newRow("gRBMessage two blanks")
            << quoted({"gRBMessage =  1"}) << QStringList{"gRBMessage=1"};
        // Text without digits counts as 0, and a value of 0 turns RecycleBinWarning on, whereas
        // the 1 two rows earlier leaves it off.
        QTest::newRow("gRBMessage without digits is 0 and sets the mark")
            << quoted({"gRBMessage = x"}) << QStringList{"gRBMessage=0", "RecycleBinWarning=true"};
        QTest::newRow("ScheduleEnable two blanks")
            << quoted({"ScheduleEnable =  1"}) << QStringList{"ScheduleEnable=1"};
        QTest::newRow("count at the top of the unit's range")
            << quoted({"MultiplyTwo = Day(s)", "MeasureTwo =  31"})
            << QStringList{"MultiplyTwo=Day(s)", "MeasureTwo=31"};
        // A change of unit sets the count back to 1, so 5 days do not turn into 5 hours. For the
        // same reason a file must give the unit before the count, as both writers do.
        QTest::newRow("another unit resets the count")
            << quoted({"MultiplyTwo = Day(s)", "MeasureTwo = 5", "MultiplyTwo = Hour(s)"})
            << QStringList{"MultiplyTwo=Hour(s)", "MeasureTwo=1"};
        // Units are compared without regard to case, so "DAY(S)" is no change and the 5 survives.
        QTest::newRow("the same unit keeps the count")
            << quoted({"MultiplyTwo = Day(s)", "MeasureTwo = 5", "MultiplyTwo = DAY(S)"})
            << QStringList{"MeasureTwo=5"};
        QTest::newRow("keys in any section and order")
            << quoted({"[Reserved]", "Complete = False", "[PatternList]", "*.a", "[]",
                       "Tips = False", "[Whatever]", "Turbo = False"})
            << QStringList{"Complete=false", "PatternList=*.a", "Tips=false", "Turbo=false"};
        QTest::newRow("list without terminator ends with the file")
            << quoted({"[PatternList]", "*.a", "*.b"}) << QStringList{"PatternList=*.a|*.b"};
        // The line that ends a list is used up by doing so. "[UserExtentions]" closes the pattern
        // list here but does not open its own, so "Tips = False" is read as a setting and not as
        // an extension. This is why the writers put a terminator line between lists.
        QTest::newRow("a header ends a list and is consumed")
            << quoted({"[PatternList]", "*.a", "[UserExtentions]", "Tips = False"})
            << QStringList{"PatternList=*.a", "UserExtentions=", "Tips=false"};
        // Fields are split at commas outside quotes, so one line can hold two entries. Within
        // quotes the comma belongs to the entry, as "old,copy.*" shows in the test that saves and
        // reloads.
        QTest::newRow("unquoted comma gives two entries")
            << QByteArray("\"[PatternList]\"\r\n*.a,*.b\r\n") << QStringList{"PatternList=*.a|*.b"};
        // "/MEDIA/usb" ticks "/media/usb", and "/gone", which is not among the drives, is dropped
        // without a message. The result follows kDrives and not the file, so "/" comes first.
        QTest::newRow("drives ticked ignoring case, in box order")
            << quoted({"[DriveList]", "/MEDIA/usb", "/gone", "/"})
            << QStringList{"DriveList=/|/media/usb", "DriveListIsNew=false"};
        QTest::newRow("New marks the drive list")
            << quoted({"[DriveList]", "new"}) << QStringList{"DriveList=", "DriveListIsNew=true"};
        QTest::newRow("extension entries appended")
            << quoted({"[UserExtentions]", ".a", ".bb", "[]", "[DefaultExtentions]", ".c"})
            << QStringList{"UserExtentions=.a.bb", "DefaultExtentions=.c"};
        // A line holding one blank passes silently. An entirely empty line is different: it is
        // reported as not being a setting.
        QTest::newRow("single blank skipped")
            << quoted({" ", "Tips = False"}) << QStringList{"Tips=false"};
    }
    void loadValues() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, expected);
        test::FakePlatform p;
        writeAll(configFilePath(), file);
        const auto f = loadedFields();
        for (const QString& check : expected) {
            const QString name = check.section('=', 0, 0);
            QVERIFY2(f.contains(name), qPrintable(name));
            QCOMPARE(name + '=' + f[name], check);
        }
        QCOMPARE(p.messages->texts(), QStringList());
    }

    // The volumes are looked at only when the file names a drive to tick, once
    // however many it names: a fresh list ("New") needs no look at them.
    void drivesAreAskedForOnlyWhenNamed_data() {
        QTest::addColumn<QStringList>("driveList");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("ticked");
        QTest::newRow("fresh list") << QStringList{"New"} << 0 << QString();
        QTest::newRow("two drives") << QStringList{"/home", "/"} << 1 << QStringLiteral("/|/home");
        // "NEW" does not cancel the drive named before it: /home stays ticked, and the drives are
        // still asked for just once.
        QTest::newRow("New among drives")
            << QStringList{"/home", "NEW"} << 1 << QStringLiteral("/home");
        QTest::newRow("empty list") << QStringList{} << 0 << QString();
    }
    void drivesAreAskedForOnlyWhenNamed() {
        QFETCH(QStringList, driveList);
        QFETCH(int, asked);
        QFETCH(QString, ticked);
        test::FakePlatform p;
        writeAll(configFilePath(), quoted(QStringList{"[DriveList]"} << driveList << "[]"));
        int calls = 0;
        // The model is given a function instead of a list, so the test can count how often the
        // drives are really requested.
        SettingsModel sink([&] {
            ++calls;
            return kDrives;
        });
        GetDataBase(sink);
        QCOMPARE(calls, asked);
        QCOMPARE(sink.values().DriveList.join('|'), ticked);
    }

    // Each row has faulty lines next to good ones. The good ones must still take effect, all
    // faults of one load share a single box, and the error log gets one record for each skipped
    // line.
    void loadReportsAndGoesOn_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("reports");   // a fragment of each report, in order
        QTest::addColumn<QStringList>("expected");  // "Name=value" checks
        QTest::addColumn<int>("records");           // in the error log, one per skipped line
        // Four of the five lines are faulty. The box quotes the first three and sums up the rest,
        // 4 - 3 = 1, as "and 1 more". Line numbers count lines of the file from 1, including the
        // empty one. The lone "Tips" has no value, so the setting keeps its initial true.
        QTest::newRow("lines the writers never produce, once each, in one report")
            << QByteArray("\"Tips\"\r\n\r\n\"= True\"\r\nx,y\r\n\"Turbo = False\"\r\n")
            << QStringList{"Unexpected error # 380 occurred.4 lines of mrvnts.cfg were skipped:\r"
                           "Invalid property value: line 1 of mrvnts.cfg is not a setting and was "
                           "skipped (\"Tips\").\r"
                           "Invalid property value: line 2 of mrvnts.cfg is not a setting and was "
                           "skipped (\"\").\r"
                           "Invalid property value: line 3 of mrvnts.cfg is not a setting and was "
                           "skipped (\"= True\").\r"
                           "and 1 more.\rEach is recorded in the error log.\r\r"}
            << QStringList{"Turbo=false", "Tips=true"} << 4;
        // "[x]*" starts with a bracket but is a pattern and not a header, so it must not end the
        // list. Only the entry with a slash is left out.
        QTest::newRow("a pattern no file name can match, once, the list goes on")
            << quoted({"[PatternList]", "*.a", "tmp/*.tmp", "[x]*", "*.b", "[]", "Tips = False"})
            << QStringList{"Unexpected error # 380 occurred.Invalid property value: line 3 of "
                           "mrvnts.cfg is no file pattern (it holds \"/\") and was left out "
                           "(\"tmp/*.tmp\")."}
            << QStringList{"PatternList=*.a|[x]*|*.b", "Tips=false"} << 1;
        QTest::newRow("empty list entry")
            << quoted({"[PatternList]", "*.a", "", "*.b"})
            << QStringList{"# 380 occurred.Invalid property value: line 3 of"}
            << QStringList{"PatternList=*.a|*.b"} << 1;
        // The range depends on the unit: 5 is too many for weeks although the same number is
        // accepted for days. The refused line leaves the count at 1.
        QTest::newRow("count beyond the unit's range")
            << quoted({"MultiplyTwo = Week(s)", "MeasureTwo = 5", "Tips = False"})
            << QStringList{"# 380 occurred.Invalid property value (line 2 of mrvnts.cfg: "
                           "\"MeasureTwo = 5\")\r"}
            << QStringList{"MeasureTwo=1", "Tips=false"} << 1;
        // 40000 is above 32767, the largest 16-bit value. RecycleBinWarning stays false, which
        // shows that the line was dropped as a whole; had it been taken as 0, the mark would have
        // been set.
        QTest::newRow("number beyond 16 bits")
            << quoted({"gRBMessage = 40000"}) << QStringList{"# 6 occurred.Overflow (line 1 of"}
            << QStringList{"gRBMessage=0", "RecycleBinWarning=false"} << 1;
        // A refused value and a line that is no setting are faults of different kinds, yet they
        // are gathered in the same box in file order.
        QTest::newRow("a refused value and a line that is no setting")
            << quoted({"ScheduleEnable = 5", "Tips", "Turbo = False"})
            << QStringList{"# 380 occurred.2 lines of mrvnts.cfg were skipped:\r"
                           "Invalid property value (line 1 of mrvnts.cfg: \"ScheduleEnable = "
                           "5\")\rInvalid property value: line 2 of"}
            << QStringList{"ScheduleEnable=0", "Turbo=false"} << 2;
    }
    void loadReportsAndGoesOn() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, reports);
        QFETCH(QStringList, expected);
        QFETCH(int, records);
        test::FakePlatform p;
        writeAll(configFilePath(), file);
        const auto f = loadedFields();
        const QStringList shown = p.messages->texts();
        QCOMPARE(shown.size(), reports.size());
        // The sizes are compared first, so indexing shown by the positions in reports stays in
        // range.
        for (int i = 0; i < reports.size(); ++i)
            QVERIFY2(shown[i].contains(reports[i]), qPrintable(shown[i]));
        for (const QString& check : expected)
            QCOMPARE(check.section('=', 0, 0) + '=' + f[check.section('=', 0, 0)], check);
        const QByteArray log = readAll(p.pathInProgramDir("errorlg.txt"));
        // Each record names the routine on a line of its own, so counting that line counts the
        // records.
        QCOMPARE(int(log.count("\"THREAD - \\GetDataBase\"")), records);
    }

    // A badly damaged file: one box for the load, every skipped line once in the
    // error log, which keeps its last 1,000 records.
    void damagedFileGivesOneReportAndTheErrorLogKeepsItsLastRecords() {
        test::FakePlatform p;
        QStringList lines{"Tips = False"};
        for (int i = 0; i < 5000; ++i)
            lines << QStringLiteral("damaged %1").arg(i + 2);
        lines << "Turbo = False";
        writeAll(configFilePath(), quoted(lines));
        const auto f = loadedFields();
        // One good line stands before the damage and one after it; both must count, so the load
        // has to reach the end of the file.
        QCOMPARE(f["Tips"], QStringLiteral("false"));
        QCOMPARE(f["Turbo"], QStringLiteral("false"));
        QCOMPARE(p.messages->shown.size(), 1);
        const QString box = p.messages->shown[0].text;
        QVERIFY2(box.startsWith("Unexpected error # 380 occurred.5000 lines of mrvnts.cfg were "
                                "skipped:\rInvalid property value: line 2 of mrvnts.cfg"),
                 qPrintable(box));
        // Three lines are quoted, numbers 2 to 4, which leaves 5000 - 3 = 4997.
        QVERIFY2(box.contains("(\"damaged 4\").\rand 4997 more.\r"), qPrintable(box));

        const QList<QByteArray> log = readAll(p.pathInProgramDir("errorlg.txt")).split('\n');
        QList<QByteArray> descriptions;
        for (const QByteArray& line : log)
            if (line.startsWith("\"DESCRIPTION - "))
                descriptions << line;
        QCOMPARE(descriptions.size(), 1000);
        // A record takes six lines, and splitting after the last line end yields one more, empty
        // piece: 6 * 1000 + 1 = 6001.
        QCOMPARE(log.size(), 6 * 1000 + 1);
        // The log must begin with the first line of a record, so old entries are dropped as whole
        // records and not cut in the middle.
        QVERIFY(log.first().startsWith("\" \""));
        for (int i = 0; i < 1000; ++i)
            QVERIFY(
                descriptions[i].contains(QStringLiteral("line %1 of mrvnts.cfg is not a setting "
                                                        "and was skipped (\"damaged %1\")")
                                             .arg(4002 + i)
                                             .toUtf8()));
    }

    // PatternList, DriveList, OlderThanTwo and UserExtensions are left unset on purpose, to show
    // what a save puts in their place: six patterns, the drive "/", False, and a header with no
    // entries.
    void saveWritesTheLayoutWithFallbacks() {
        test::FakePlatform p;
        AppSettings s;
        s.Tips = false;
        s.Turbo = false;
        s.WelcomeScreen = true;
        s.gRBMessage = 1;
        s.MultiplyTwo = "Week(s)";
        s.MeasureTwo = 3;
        s.ScheduleEnable = 1;
        s.Complete = false;
        // The dot at the end is the end marker and not an entry, so two extensions are written.
        s.DefaultExtensions = ".a.bb.";
        SettingsFlags flags;
        flags.SettingsChanged = true;
        SaveDataBase(s, flags);
        QCOMPARE(readAll(configFilePath()), quoted({"[OneSettings]",
                                                    "Tips = False",
                                                    "FileRestrictions = True",
                                                    "Turbo = False",
                                                    "NumFiles = True",
                                                    "WelcomeScreen = True",
                                                    "gRBMessage =  1",
                                                    "[TwoSettings]",
                                                    "OlderThanTwo = False",
                                                    "MultiplyTwo = Week(s)",
                                                    "MeasureTwo = 3",
                                                    "[ThreeSettings]",
                                                    "ScheduleEnable =  1",
                                                    "Complete = False",
                                                    "[PatternList]",
                                                    "*.tmp",
                                                    "~*.*",
                                                    "*.~*",
                                                    "*.?$$",
                                                    "*._dd",
                                                    "*.chk",
                                                    "[Reserved]",
                                                    "[DriveList]",
                                                    "/",
                                                    "[Reserved]",
                                                    "[DefaultExtentions]",
                                                    ".a",
                                                    ".bb",
                                                    "[Reserved]",
                                                    "[UserExtentions]"}));
        // A successful save clears the flag; writeFailureKeepsThePreviousFile checks that a failed
        // one leaves it set.
        QVERIFY(!flags.SettingsChanged);
        QVERIFY(p.messages->shown.isEmpty());

        // After a reload the substitutes are ordinary values: nothing tells them apart from
        // choices that were really made, and OlderThanTwo changes from unset to false.
        const auto f = loadedFields();
        QCOMPARE(f["PatternList"], QStringLiteral("*.tmp|~*.*|*.~*|*.?$$|*._dd|*.chk"));
        QCOMPARE(f["DriveList"], QStringLiteral("/"));
        QCOMPARE(f["OlderThanTwo"], QStringLiteral("false"));
        QCOMPARE(f["MeasureTwo"], QStringLiteral("3"));
    }

    // The settings avoid whatever a save would replace. Lists that are empty or an unset
    // OlderThanTwo would come back as the substitutes, and drives have to be in kDrives, in its
    // order, to return unchanged.
    void saveAndReloadGiveTheSameSettings() {
        test::FakePlatform p;
        AppSettings s;
        s.FileRestrictions = false;
        s.NumFiles = false;
        s.gRBMessage = -1;
        s.OlderThanTwo = true;
        s.MultiplyTwo = "Month(s)";
        s.MeasureTwo = 24;
        s.PatternList = {"*.bak", "old,copy.*", "~*.*"};
        s.DriveList = {"/", "/media/usb"};
        s.DefaultExtensions = ".sys.com";
        // Gives ".e000" to ".e099", 500 characters in all, so a limit of 255 characters anywhere
        // on the way would show.
        for (int i = 0; i < 100; ++i)
            s.UserExtensions += QStringLiteral(".e%1").arg(i, 3, 10, QLatin1Char('0'));
        SettingsFlags flags;
        SaveDataBase(s, flags);
        // A negative number has one blank before its sign, where SaveDataBase writes two before a
        // 1.
        QVERIFY(readAll(configFilePath()).contains("\"gRBMessage = -1\"\r\n"));
        QCOMPARE(loadedFields(), fields(s));
        QVERIFY(p.messages->shown.isEmpty());
    }

    void writeFailureKeepsThePreviousFile_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("save") << true;
        QTest::newRow("create") << false;
    }
    void writeFailureKeepsThePreviousFile() {
        QFETCH(bool, save);
        test::FakePlatform p;
        const QByteArray previous = quoted({"[OneSettings]", "Tips = False"});
        writeAll(configFilePath(), previous);
        AppSettings s;
        // These 56 entries take 472 bytes with their quotes and line ends. Together with the
        // headers and the other settings, the save goes well past the 512 bytes allowed below.
        s.UserExtensions = kDefaultExtensions.join(QString());
        SettingsFlags flags;
        flags.SettingsChanged = true;
        {
            // The inner block ends the limit before the results are checked, so it covers the
            // writer and its error report and nothing else.
            FileSizeLimit limit(512);  // less than either writer needs, enough for the error log
            if (save)
                SaveDataBase(s, flags);
            else
                CreateSettingsFile();
        }
        QCOMPARE(readAll(configFilePath()), previous);
        QCOMPARE(p.messages->shown.size(), 1);
        QVERIFY(p.messages->shown[0].text.contains("The settings file was not changed."));
        // The log has its own name for the routine: CreateSettingsFile is recorded as
        // CreatDataBase.
        QVERIFY(readAll(p.pathInProgramDir("errorlg.txt"))
                    .contains(save ? "THREAD - \\SaveDataBase\"" : "THREAD - \\CreatDataBase\""));
        // The changes are still unsaved, so the flag must stay set. In the "create" row nothing is
        // given the flags, and the check holds by itself.
        QCOMPARE(flags.SettingsChanged, true);
        // Listing hidden files as well proves that a failed write leaves no partial or temporary
        // file behind. The listing is sorted by name, which fixes the order expected here.
        QCOMPARE(QDir(p.programDir()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"errorlg.txt", "mrvnts.cfg"}));
    }

    // A directory in the file's place exists but can be neither read as settings nor replaced. The
    // load must leave the settings at their initial values, and load and save must each add
    // exactly one message.
    void fileThatIsADirectoryIsReportedOnce() {
        test::FakePlatform p;
        QVERIFY(QDir().mkdir(configFilePath()));
        const AppSettings initial;
        const auto before = fields(initial);
        QCOMPARE(loadedFields(), before);
        QCOMPARE(p.messages->shown.size(), 1);
        QVERIFY(p.messages->shown[0].text.contains("cannot read"));

        SettingsFlags flags;
        flags.SettingsChanged = true;
        SaveDataBase(initial, flags);
        QCOMPARE(p.messages->shown.size(), 2);
        QVERIFY(flags.SettingsChanged);
        QVERIFY(QFileInfo(configFilePath()).isDir());
    }

    void missingFileThatCannotBeCreatedIsReportedOnce() {
        test::FakePlatform p;
        writeAll(p.pathInProgramDir("plain"), "a file, not a directory");
        // "plain" is an ordinary file, so no directory can exist below it and the settings file
        // can be neither found nor created.
        p.environment->programDirValue = p.pathInProgramDir("plain/sub/");
        AppSettings initial;
        // A pattern that no default contains shows that the model keeps what it was given, and is
        // not filled with the defaults meant for the new file.
        initial.PatternList = {"*.x"};
        SettingsModel sink(kDrives, initial);
        GetDataBase(sink);
        QCOMPARE(fields(sink.values()), fields(initial));
        QCOMPARE(p.messages->shown.size(), 1);
        QVERIFY2(p.messages->shown[0].text.startsWith("Unexpected error # 76 occurred."),
                 qPrintable(p.messages->shown[0].text));
        QCOMPARE(CallTrace(), QString());
    }

    // Extensions are stored in one string in which every dot starts an entry, and a dot at the
    // very end is only a marker. The second column is the text after ensureEndMarker, which adds
    // the marker once and leaves an empty text empty.
    void splitExtensions_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("withMarker");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("empty") << ""
                               << "" << QStringList{};
        QTest::newRow("marker alone") << "."
                                      << "." << QStringList{};
        QTest::newRow("no marker") << ".sys.com"
                                   << ".sys.com." << QStringList{".sys", ".com"};
        QTest::newRow("marker") << ".sys.com."
                                << ".sys.com." << QStringList{".sys", ".com"};
        QTest::newRow("first without dot") << "sys.exe"
                                           << "sys.exe." << QStringList{"sys", ".exe"};
        // A dot followed directly by another is an entry of its own, so ".a..b" gives three.
        QTest::newRow("double dot") << ".a..b"
                                    << ".a..b." << QStringList{".a", ".", ".b"};
        // 80 entries of 4 characters make 320, more than 255.
        QStringList many;
        for (int i = 0; i < 80; ++i)
            many << QStringLiteral(".x%1").arg(i, 2, 10, QLatin1Char('0'));
        QTest::newRow("beyond 255 characters")
            << many.join(QString()) << many.join(QString()) + '.' << many;
    }
    void splitExtensions() {
        QFETCH(QString, text);
        QFETCH(QString, withMarker);
        QFETCH(QStringList, entries);
        // The prefix is needed because this slot has the same name and would hide the function.
        // The split comes first, since ensureEndMarker changes text in place.
        QCOMPARE(mv::splitExtensions(text), entries);
        ensureEndMarker(text);
        QCOMPARE(text, withMarker);
        // joinExtensions adds no marker, so the dot is appended here to compare with withMarker.
        // With no entries both sides are empty, even for the text ".", whose marker cannot be
        // recovered from an empty list.
        QCOMPARE(joinExtensions(entries) + (entries.isEmpty() ? "" : "."),
                 entries.isEmpty() ? QString() : withMarker);
    }

    // Leading blanks are skipped, digits are read up to the first other character, and text
    // without digits is 0, not an error. Only a number outside -32768 to 32767 fails.
    void settingNumber_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<int>("number");
        QTest::newRow("plain") << "0" << true << 0;
        QTest::newRow("leading blanks") << "  12" << true << 12;
        QTest::newRow("trailing text") << "7x" << true << 7;
        QTest::newRow("no digits") << "abc" << true << 0;
        QTest::newRow("empty") << "" << true << 0;
        QTest::newRow("negative") << " -3" << true << -3;
        QTest::newRow("largest") << "32767" << true << 32767;
        QTest::newRow("smallest") << "-32768" << true << -32768;
        QTest::newRow("one beyond") << "32768" << false << 0;
        // Too large even for 64 bits, so the overflow must be noticed while the digits are read or
        // converted, not just by comparing a finished integer with the 16-bit range.
        QTest::newRow("far beyond") << "99999999999999999999" << false << 0;
    }
    void settingNumber() {
        QFETCH(QString, value);
        QFETCH(bool, fits);
        QFETCH(int, number);
        const Result<qint16> n = mv::settingNumber(value);
        QCOMPARE(n.ok(), fits);
        // The value is read only after a success; a failure holds an error code instead, and the
        // number column is then without meaning.
        if (fits)
            QCOMPARE(int(*n), number);
        else
            QCOMPARE(n.failure().code, Err::Overflow);
    }
};

QTEST_GUILESS_MAIN(ConfigTest)
#include "tst_config.moc"
