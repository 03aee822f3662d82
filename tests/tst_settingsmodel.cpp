// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/shell/ConfigFile.h"
#include "core/shell/SettingsModel.h"
#include "support/ResultsWindow.h"
#include "ui/forms/PatternsTab.h"
#include "ui/forms/SetupTab.h"

using namespace mv;

// Lets a Setting carried by a signal be read back from a QVariant, as theModelTellsOnlyChanges()
// does with value<Setting>(). The macro has to stand outside any namespace, hence the full name.
Q_DECLARE_METATYPE(mv::Setting)

namespace {

// The lines as the settings file holds them: each quoted, ended by CR LF.
QByteArray quoted(const QStringList& lines) {
    // For example, the line Tips = False becomes "Tips = False" with its quotes, followed by CR
    // LF. The last line is ended too.
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += '"' + line.toUtf8() + "\"\r\n";
    return bytes;
}

// Every setting, as text, for comparing the two programs' loads.
QStringList described(const AppSettings& s) {
    // The entries are compared as whole strings, both between two loads and against the
    // "Name=value" checks in the test data, so a name changed here must change there as well.
    // Lists are joined with '|', and an OlderThanTwo that holds no value reads "none", distinct
    // from "false".
    auto text = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    return {"Tips=" + text(s.Tips),
            "FileRestrictions=" + text(s.FileRestrictions),
            "Turbo=" + text(s.Turbo),
            "NumFiles=" + text(s.NumFiles),
            "WelcomeScreen=" + text(s.WelcomeScreen),
            "gRBMessage=" + QString::number(s.gRBMessage),
            "RecycleBinWarning=" + text(s.RecycleBinWarning),
            "OlderThanTwo=" + (s.OlderThanTwo ? text(*s.OlderThanTwo) : QStringLiteral("none")),
            "MultiplyTwo=" + s.MultiplyTwo,
            "MeasureTwo=" + QString::number(s.MeasureTwo),
            "ScheduleEnable=" + QString::number(s.ScheduleEnable),
            "Complete=" + text(s.Complete),
            "PatternList=" + s.PatternList.join('|'),
            "DriveList=" + s.DriveList.join('|'),
            "DefaultExtentions=" + s.DefaultExtensions,
            "UserExtentions=" + s.UserExtensions};
}

}  // namespace

// Checks SettingsModel from three sides: loading a settings file, staying in step with the
// window's controls, and announcing what changed. The load test compares the window, an in-process
// load and, where available, the program itself.
class TestSettingsModel : public QObject {
    Q_OBJECT
  private slots:
    void bothProgramsLoadAFileAlike_data();
    void bothProgramsLoadAFileAlike();
    void theWindowsControlsShowAndChangeTheModel();
    void theModelTellsOnlyChanges();
};

void TestSettingsModel::bothProgramsLoadAFileAlike_data() {
    QTest::addColumn<QByteArray>("file");      // empty: no file, a fresh one is written
    QTest::addColumn<QStringList>("checks");   // "Name=value" checks of the loaded settings
    QTest::addColumn<QStringList>("reports");  // a fragment of each message, in order
    QTest::newRow("no file") << QByteArray()
                             << QStringList{"MultiplyTwo=Current Session", "MeasureTwo=1",
                                            "OlderThanTwo=true", "gRBMessage=0",
                                            "RecycleBinWarning=true"}
                             << QStringList{};
    // The count of 5 is refused for this unit, and the setting stays at 1. The message quotes the
    // line and its number, counted from 1.
    QTest::newRow("Current Session with a count of 5")
        << quoted({"OlderThanTwo = True", "MultiplyTwo = Current Session", "MeasureTwo = 5"})
        << QStringList{"MultiplyTwo=Current Session", "MeasureTwo=1"}
        << QStringList{
               "Unexpected error # 380 occurred.Invalid property value (line 3 of "
               "mrvnts.cfg: \"MeasureTwo = 5\")"};
    // With no unit read yet the default, Current Session, applies, so 3 is refused. Loading goes
    // on after a refused line: Tips on the second line still takes effect.
    QTest::newRow("a count before any unit")
        << quoted({"MeasureTwo = 3", "Tips = False"}) << QStringList{"MeasureTwo=1", "Tips=false"}
        << QStringList{"# 380 occurred.Invalid property value (line 1 of"};
    // 31 is the limit itself and is accepted; theModelTellsOnlyChanges() shows 32 being refused
    // for the same unit.
    QTest::newRow("the largest count of days")
        << quoted({"MultiplyTwo = Day(s)", "MeasureTwo = 31"})
        << QStringList{"MultiplyTwo=Day(s)", "MeasureTwo=31"} << QStringList{};
    QTest::newRow("a count beyond the weeks")
        << quoted({"MultiplyTwo = Week(s)", "MeasureTwo = 5"})
        << QStringList{"MultiplyTwo=Week(s)", "MeasureTwo=1"}
        << QStringList{"# 380 occurred.Invalid property value (line 2 of"};
    // The order of the lines matters: 5 is valid for days, but the change to hours that follows
    // sets the count back to 1 without a message.
    QTest::newRow("a new unit resets the count")
        << quoted({"MultiplyTwo = Day(s)", "MeasureTwo = 5", "MultiplyTwo = Hour(s)"})
        << QStringList{"MultiplyTwo=Hour(s)", "MeasureTwo=1"} << QStringList{};
    // Units are compared without regard to case, so "DAY(S)" is no new unit and the count stays 5.
    QTest::newRow("the same unit in other case keeps it")
        << quoted({"MultiplyTwo = Day(s)", "MeasureTwo = 5", "MultiplyTwo = DAY(S)"})
        << QStringList{"MeasureTwo=5"} << QStringList{};
    // 2 is the grey state and is accepted. 5 is refused and leaves the 2 in place, and the line
    // after it is still read.
    QTest::newRow("Run on Startup grey, then out of range")
        << quoted({"ScheduleEnable = 2", "ScheduleEnable = 5", "Complete = False"})
        << QStringList{"ScheduleEnable=2", "Complete=false"}
        << QStringList{"# 380 occurred.Invalid property value (line 2 of"};
    // No line names RecycleBinWarning: it follows from gRBMessage, true with 0 as in the "no file"
    // row and false with 1 here.
    QTest::newRow("options off") << quoted({"Tips = False", "FileRestrictions = False",
                                            "Turbo = False", "NumFiles = False",
                                            "WelcomeScreen = True", "gRBMessage = 1",
                                            "OlderThanTwo = False"})
                                 << QStringList{"Tips=false",
                                                "FileRestrictions=false",
                                                "Turbo=false",
                                                "NumFiles=false",
                                                "WelcomeScreen=true",
                                                "gRBMessage=1",
                                                "RecycleBinWarning=false",
                                                "OlderThanTwo=false"}
                                 << QStringList{};
    // A section runs up to its "[]" line. "[x]*" starts with a bracket but is kept as a pattern,
    // "New" does not end up as a drive, and the two extensions are joined into one string, ".x.y".
    QTest::newRow("lists") << quoted({"[PatternList]", "*.a", "[x]*", "[]", "[DriveList]", "New",
                                      "[]", "[UserExtentions]", ".x", ".y"})
                           << QStringList{"PatternList=*.a|[x]*", "UserExtentions=.x.y",
                                          "DriveList="}
                           << QStringList{};
}

// The window and the command line load the same file into the same settings
// and report what they refuse with the same texts: the window in message
// boxes, the command line on standard error.
void TestSettingsModel::bothProgramsLoadAFileAlike() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, checks);
    QFETCH(QStringList, reports);
    // Does nothing for an empty array, so the loader then finds no file and not an empty one.
    auto write = [&file](const QString& path) {
        if (file.isEmpty())
            return;
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    };
    QTemporaryDir drive;
    // The file is written inside the setup callback because the loaded values and messages are
    // read as soon as the window is built. Writing it afterwards would be too late.
    test::ResultsWindow w([&](test::FakePlatform& fake) {
        fake.volumes->list = {{drive.path(), DriveType::Fixed}};
        write(configFilePath());
    });
    const AppSettings window = w.shell.settings().values();
    const QStringList windowReports = w.platform.messages->texts();
    // Comparing the sizes first keeps the loop below within both lists; QCOMPARE leaves the test
    // when they differ.
    QCOMPARE(windowReports.size(), reports.size());
    for (qsizetype i = 0; i < reports.size(); ++i)
        QVERIFY2(windowReports[i].contains(reports[i]), qPrintable(windowReports[i]));
    const QStringList windowSettings = described(window);
    for (const QString& check : checks)
        QVERIFY2(windowSettings.contains(check), qPrintable(check));

    // The command line's load, in this process, on the same file and drives.
    w.platform.messages->shown.clear();
    // Written again so that the second load starts from the same bytes whatever the first did to
    // the file. In the "no file" case this writes nothing, and the second load meets what the
    // window left behind.
    write(configFilePath());
    // Gets the same single drive as the fake volumes above, since a different drive list could
    // make the two loads differ for reasons outside the file.
    SettingsModel commandLine(QStringList{drive.path()});
    GetDataBase(commandLine);
    commandLine.tickSystemVolumeWhenNew();
    QCOMPARE(described(commandLine.values()), windowSettings);
    QCOMPARE(w.platform.messages->texts(), windowReports);

    // The program itself tells the same on standard error.
    const QString exe = qEnvironmentVariable("MORVANTIS_EXE");
    // The in-process comparison has passed by now; without the program's path just the part that
    // starts it is skipped.
    if (exe.isEmpty())
        QSKIP("MORVANTIS_EXE is not set");
    // The process gets a home directory of its own through MORVANTIS_HOME, so it neither reads nor
    // changes the file used above, and an empty directory to scan.
    QTemporaryDir home, tree;
    write(home.filePath(QStringLiteral("mrvnts.cfg")));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MORVANTIS_HOME"), home.path());
    p.setProcessEnvironment(env);
    p.start(exe, {"--list", "complete", "--root", tree.path()});
    QVERIFY(p.waitForFinished(60000));
    // On standard error a message's inner CR becomes a line feed and each message ends with one.
    // The text is copied first because replace() changes the string it is called on.
    QString expected;
    for (const QString& text : windowReports)
        expected += QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')) + QLatin1Char('\n');
    const QString errors = QString::fromUtf8(p.readAllStandardError());
    // Checks just the beginning, as the program may write more after the load messages. With no
    // reports expected is empty, and this check always passes.
    QVERIFY2(errors.startsWith(expected), qPrintable(errors));
}

void TestSettingsModel::theWindowsControlsShowAndChangeTheModel() {
    QTemporaryDir drive;
    test::ResultsWindow w([&](test::FakePlatform& fake) {
        fake.volumes->list = {{drive.path(), DriveType::Fixed}};
    });
    // A reference to the window's own model, so each check below sees its current state.
    SettingsModel& settings = w.shell.settings();
    SetupTab& setup = *w.form.setup;
    PatternsTab& patterns = *w.form.patterns;

    // From the controls to the model.
    w.form.optimizeAction->setChecked(false);
    patterns.itemList->clear();
    patterns.itemList->addItems({"*.one", "*.two"});
    patterns.driveBoxes.first()->setChecked(true);
    // Each control is set away from its default or from an empty list, so that the checks below
    // can tell a change that arrived from a value that was there before.
    setup.dateCheckingDisabled->setChecked(true);
    setup.startupScanKind[1]->setChecked(true);
    setup.runOnStartupBox->setCheckState(Qt::Checked);
    QVERIFY(!settings.values().NumFiles);
    QCOMPARE(settings.values().PatternList, (QStringList{"*.one", "*.two"}));
    QCOMPARE(settings.values().DriveList, QStringList{drive.path()});
    // Compares with an optional that holds false. An empty optional would not be equal to it, so
    // the choice must really have been stored.
    QCOMPARE(settings.values().OlderThanTwo, std::optional<bool>(false));
    QVERIFY(!settings.values().Complete);
    QCOMPARE(settings.values().ScheduleEnable, 1);

    // From the model to the controls.
    settings.setOptimize(true);
    settings.setPatterns({"*.three"});
    settings.setDrives({});
    settings.setDateChecking(true);
    settings.setStartupScanComplete(true);
    // setRunOnStartup() and setAgeCount() return something that tests true when they refuse a
    // value, hence the negation for accepted ones. applyUnit() is the other way round: true means
    // that the unit changed.
    QVERIFY(!settings.setRunOnStartup(2));
    // The unit has to come before the count: it sets the limit, 24 for months, and resets the
    // count to 1. Under the unit in force before, 24 could be refused.
    QVERIFY(settings.applyUnit(QStringLiteral("Month(s)")));
    QVERIFY(!settings.setAgeCount(24));
    QVERIFY(w.form.optimizeAction->isChecked());
    QCOMPARE(patterns.itemList->count(), 1);
    QCOMPARE(patterns.itemList->item(0)->text(), QStringLiteral("*.three"));
    QVERIFY(!patterns.driveBoxes.first()->isChecked());
    QVERIFY(setup.dateCheckingEnabled->isChecked());
    QVERIFY(setup.startupScanKind[0]->isChecked());
    QCOMPARE(setup.runOnStartupBox->checkState(), Qt::PartiallyChecked);
    QCOMPARE(setup.unitBox->currentText(), QStringLiteral("Month(s)"));
    // The spinner's maximum follows the unit's limit, and its value and the text box both show the
    // new count.
    QCOMPARE(setup.countSpinner->maximum(), 24);
    QCOMPARE(setup.countSpinner->value(), 24);
    QCOMPARE(setup.countBox->text(), QStringLiteral("24"));
}

void TestSettingsModel::theModelTellsOnlyChanges() {
    // Declared before the model, so it is still there when the model is destroyed.
    test::FakePlatform p;
    SettingsModel settings;
    QSignalSpy changed(&settings, &SettingsModel::changed);
    settings.setTips(true);  // as it was
    QCOMPARE(changed.size(), 0);
    settings.setTips(false);
    // The count is already 1, so the reset that comes with the new unit tells nothing about the
    // count.
    QVERIFY(settings.applyUnit(QStringLiteral("Day(s)")));
    QVERIFY(!settings.setAgeCount(5));
    // The unit differs only in case: the call returns false and the count stays 5, but AgeUnit is
    // still told once more.
    QVERIFY(!settings.applyUnit(QStringLiteral("day(s)")));
    QCOMPARE(settings.values().MeasureTwo, 5);
    QCOMPARE(settings.countLimit(), 31);
    // Refused: nothing changes, nobody is told.
    const qsizetype told = changed.size();
    // 32 is one more than days allow and 3 is one more than the largest accepted startup state.
    // Here a true result means refused.
    QVERIFY(settings.setAgeCount(32));
    QVERIFY(settings.setRunOnStartup(3));
    QCOMPARE(changed.size(), told);
    QCOMPARE(settings.values().MeasureTwo, 5);
    QList<Setting> settingsTold;
    for (const QList<QVariant>& signal : changed)
        settingsTold << signal.first().value<Setting>();
    // One entry for each step that took effect, in order: setTips(false), the new unit, the count
    // of 5 and the unit in other case. The first setTips(true) and the two refused values leave no
    // entry.
    QCOMPARE(settingsTold, (QList<Setting>{Setting::Tips, Setting::AgeUnit, Setting::AgeCount,
                                           Setting::AgeUnit}));
}

// The window's controls are widgets, so a full application object is needed here.
QTEST_MAIN(TestSettingsModel)
#include "tst_settingsmodel.moc"
