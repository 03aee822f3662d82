// SPDX-License-Identifier: GPL-3.0-or-later

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <cstring>
#include <thread>

#include "core/shell/AppSettings.h"
#include "core/shell/ConfigFile.h"
#include "core/shell/SettingsModel.h"
#include "support/FakePlatform.h"
#include "ui/assist/WelcomeScreen.h"
#include "ui/forms/LogTab.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/PatternsTab.h"
#include "ui/forms/Pictures.h"
#include "ui/forms/SetupTab.h"
#include "ui/forms/Twips.h"
#include "ui/platform/SingleInstance.h"
#include "ui/results/ResultsView.h"
#include "ui/scan/ScanRun.h"
#include "ui/shell/MainShell.h"
#include "ui/shell/Shutdown.h"
#include "ui/shell/Startup.h"
#include "ui/shell/TabEvents.h"

using namespace mv;

namespace {

// A file that can't be opened gives an empty array, the same as an empty file. It opens without
// the Text flag, so line ends reach the caller untouched; the tests that count "\r\n" or look for
// a trailing "\r" depend on that.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A started main window on fake services with two fixed volumes.
struct Started {
    // By the time this body runs all three members exist, so the volumes are in place before
    // loadWindow builds the drive list. The first volume, "/", is the one ticked on a fresh
    // configuration, and "/home" starts unticked.
    explicit Started(const QStringList& arguments = {}) {
        platform.volumes->list = {{"/", DriveType::Fixed}, {"/home", DriveType::Fixed}};
        shell.loadWindow(arguments);
        // Closed as a user would before working in the main window.
        shell.welcome().unload();
    }
    QString configPath() const { return platform.pathInProgramDir("mrvnts.cfg"); }

    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse: the shell takes a reference to the form, so the form comes first, and the fake
    // services outlive both.
    test::FakePlatform platform;
    MainWindow form;
    MainShell shell{form};
};

// Compares field by field, so a setting added to AppSettings goes unnoticed by the round-trip
// tests until it is added here too. The lists must match in order and letter case, and an empty
// OlderThanTwo differs from one that holds false.
bool sameSettings(const AppSettings& a, const AppSettings& b) {
    return a.Tips == b.Tips && a.FileRestrictions == b.FileRestrictions && a.Turbo == b.Turbo &&
           a.NumFiles == b.NumFiles && a.WelcomeScreen == b.WelcomeScreen &&
           a.gRBMessage == b.gRBMessage && a.RecycleBinWarning == b.RecycleBinWarning &&
           a.OlderThanTwo == b.OlderThanTwo && a.MultiplyTwo == b.MultiplyTwo &&
           a.MeasureTwo == b.MeasureTwo && a.ScheduleEnable == b.ScheduleEnable &&
           a.Complete == b.Complete && a.PatternList == b.PatternList &&
           a.DriveList == b.DriveList && a.DefaultExtensions == b.DefaultExtensions &&
           a.UserExtensions == b.UserExtensions;
}

// Changes a few settings the way a user would.
void changeSettings(Started& s) {
    s.form.buttonTipsAction->trigger();
    s.form.displayStatusAction->trigger();
    s.form.trashWarningAction->trigger();
    s.form.patterns->itemList->addItem("*.bak");
    s.form.patterns->driveBoxes[1]->setChecked(true);
    // The Setup tab's controls take clicks once its enabling has run.
    s.form.tabs->setCurrentIndex(MainWindow::Setup);
    // Polls while events run, because the controls are enabled some time after the tab change, and
    // click() on a disabled button does nothing.
    QTRY_VERIFY(s.shell.resultsView().layout().tabEnablingDone());
    // Comes before the scan kind: on a fresh configuration the scan kinds are disabled until Run
    // on Startup is ticked, and the next click would have no effect.
    s.form.setup->runOnStartupBox->click();
    s.form.setup->startupScanKind[1]->click();
    s.form.setup->dateCheckingDisabled->setChecked(true);
}

}  // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for its namesake. Tests that need a window build their own with fake services, so no
// settings, files or recorded messages carry over from one to the next. Most follow one path:
// prepare the fakes, load the window, act through its controls, then compare the settings, the
// configuration file and the recorded messages.
class StartupTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs before every test and every data row. Fixing the scale at 15 twips a pixel keeps the
    // size checks independent of the resolution of the screen in use.
    void init() { twips::overridePerPixel(15); }

    // The expected width is the screen width less 1800 and the height is the screen height less
    // 2900 or 1900, with the window centred. For 12000 x 9000 that is 10200 x 6100 at left 6000 -
    // 5100 = 900 and top 4500 - 3050 = 1450.
    void windowPlacement_data() {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<QRect>("expected");
        // 800 x 600 pixels at 15 twips a pixel: 12000 x 9000 twips.
        QTest::newRow("600 pixels high") << 12000 << 9000 << QRect(900, 1450, 10200, 6100);
        // 640 x 480 pixels make 9600 x 7200 twips. That height is below 8000, so 1900 comes off:
        // 7200 - 1900 = 5300, with the top at 3600 - 2650 = 950.
        QTest::newRow("480 pixels high") << 9600 << 7200 << QRect(900, 950, 7800, 5300);
        // This row and the next pin both sides of the limit: exactly 8000 already takes the larger
        // margin, giving 5100, while 7999 takes the smaller one and gives 6099. A screen one twip
        // lower thus gets a taller window.
        QTest::newRow("8000 high takes 2900") << 10000 << 8000 << QRect(900, 1450, 8200, 5100);
        QTest::newRow("just under 8000 takes 1900") << 10000 << 7999 << QRect(900, 950, 8200, 6099);
        // Each half is truncated on its own: 7999 / 2 - 6099 / 2 = 3999 - 3049.
        QTest::newRow("odd sizes") << 10001 << 7999 << QRect(900, 950, 8201, 6099);
    }
    void windowPlacement() {
        QFETCH(int, screenWidth);
        QFETCH(int, screenHeight);
        QFETCH(QRect, expected);
        const WindowPlacement p = windowPlacementFor(screenWidth, screenHeight);
        QCOMPARE(QRect(p.left, p.top, p.width, p.height), expected);
    }

    void setUpScreenSizesTheWindowAndClearsCaptions() {
        Started s;
        const WindowPlacement p = windowPlacementFor(twips::screenWidth(), twips::screenHeight());
        QCOMPARE(s.form.width(), twips::toPixels(p.width));
        QCOMPARE(s.form.height(), twips::toPixels(p.height));
        // Both captions are filled first, so that finding them empty afterwards proves SetUpScreen
        // cleared them and not that they were never set.
        s.form.statusLine->setText("Scanning Disk Now");
        s.form.mainScreen->scanSummary->setText("Total Files 3");
        SetUpScreen(s.form);
        QVERIFY(s.form.statusLine->text().isEmpty());
        QVERIFY(s.form.mainScreen->scanSummary->text().isEmpty());
    }

    // The switch counts only when it is the sole argument and matches in full, in any letter case.
    // A second argument on either side, a missing slash or a trailing blank turns it off. The list
    // does not include the program name.
    void runNowSwitch_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("runNow");
        QTest::newRow("exact") << QStringList{"/RunNow"} << true;
        QTest::newRow("lower case") << QStringList{"/runnow"} << true;
        QTest::newRow("upper case") << QStringList{"/RUNNOW"} << true;
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("further argument") << QStringList{"/RunNow", "extra"} << false;
        QTest::newRow("argument before") << QStringList{"-x", "/RunNow"} << false;
        QTest::newRow("no slash") << QStringList{"RunNow"} << false;
        QTest::newRow("trailing blank") << QStringList{"/RunNow "} << false;
    }
    void runNowSwitch() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, runNow);
        QCOMPARE(isRunNowCommand(arguments), runNow);
        test::FakePlatform p;
        MainWindow form;
        MainShell shell(form);
        // The spy has to be attached before loadWindow, since the request is expected to have been
        // emitted by the time that call returns; nothing here waits for it.
        QSignalSpy scan(&shell, &MainShell::startupScanRequested);
        shell.loadWindow(arguments);
        QCOMPARE(scan.count(), runNow ? 1 : 0);
        QVERIFY(form.isVisible());
    }

    // With no configuration file in the fake program directory, loading must write one, fill the
    // controls from the defaults and stay silent.
    void freshStartWritesTheConfigurationAndLoadsTheDefaults() {
        Started s;
        QVERIFY(s.platform.messages->shown.isEmpty());
        // Counts the line ends of the whole file, so adding or dropping a line in the default
        // configuration changes this number.
        QCOMPARE(fileBytes(s.configPath()).count("\r\n"), 159);
        QCOMPARE(s.form.windowTitle(), QStringLiteral("Morvantis Ver 2.5"));
        // Loading fills the same controls a user would change, yet it must not leave the settings
        // marked as changed, or closing an untouched window would ask about saving.
        QVERIFY(!s.shell.settings().flags().SettingsChanged);
        QVERIFY(s.shell.settings().flags().DriveListIsNew);

        const AppSettings now = s.shell.settings().values();
        QVERIFY(now.Tips && now.FileRestrictions && now.Turbo && now.NumFiles);
        QVERIFY(now.RecycleBinWarning);  // gRBMessage 0 shows the warning
        QCOMPARE(now.gRBMessage, qint16(0));
        QCOMPARE(now.OlderThanTwo, std::optional<bool>(true));
        QCOMPARE(now.MultiplyTwo, QStringLiteral("Current Session"));
        QCOMPARE(now.MeasureTwo, qint16(1));
        QCOMPARE(now.ScheduleEnable, 0);
        QVERIFY(now.Complete);
        QCOMPARE(now.PatternList, defaultPatternList());
        // Only the volume that holds the system is ticked on a fresh configuration.
        QCOMPARE(now.DriveList, QStringList{"/"});
        QCOMPARE(now.UserExtensions, defaultExtensionString());
        QCOMPARE(now.DefaultExtensions, defaultExtensionString());
        QVERIFY(!s.form.setup->startupScanKind[0]->isEnabled());
    }

    // Shows that a stored drive list replaces the default choice instead of adding to it: "/"
    // would be ticked on a fresh configuration but stays unticked here. The stored "/HOME" also
    // has to find the volume "/home", so drives match without regard to letter case.
    void storedDrivesAreTickedInsteadOfTheSystemVolume() {
        test::FakePlatform p;
        p.volumes->list = {{"/", DriveType::Fixed}, {"/home", DriveType::Fixed}};
        AppSettings stored;
        stored.PatternList = {"*.tmp"};
        stored.DriveList = {"/HOME"};
        stored.ScheduleEnable = 1;
        // The file must be in place before loadWindow, which would otherwise start from the
        // defaults. writeConfigFile returns a value when it fails, so an empty result means the
        // file was written.
        QVERIFY(!writeConfigFile(savedConfigLines(stored)).has_value());
        MainWindow form;
        MainShell shell(form);
        shell.loadWindow({});
        QVERIFY(!shell.settings().flags().DriveListIsNew);
        QVERIFY(!form.patterns->driveBoxes[0]->isChecked());
        QVERIFY(form.patterns->driveBoxes[1]->isChecked());
        // A stored ticked Run on Startup enables the scan kinds.
        QVERIFY(form.setup->startupScanKind[0]->isEnabledTo(form.setup->tabFrame));
        // isEnabledTo ignores whether tabFrame itself is enabled. The Setup tab has not been
        // brought to the front here, so a plain isEnabled could report the state of the frame
        // instead of that of the control.
        QVERIFY(form.setup->expressScanNote->isEnabledTo(form.setup->tabFrame));
        QVERIFY(!shell.settings().flags().SettingsChanged);
    }

    // Two bad values must lead to a single message that counts both lines, not one message each.
    // The pattern list stands after them in the file, so finding "*.old" proves that reading went
    // on past the refused values.
    void valuesTheControlsRefuseAreReportedAndLoadingGoesOn() {
        test::FakePlatform p;
        QVERIFY(!writeConfigFile({"ScheduleEnable = 5", "MeasureTwo = 9", "[PatternList]", "*.old"})
                     .has_value());
        MainWindow form;
        MainShell shell(form);
        shell.loadWindow({});
        QCOMPARE(p.messages->texts().size(), 1);
        QVERIFY2(p.messages->shown[0].text.startsWith(
                     "Unexpected error # 380 occurred.2 lines of mrvnts.cfg were skipped:"),
                 qPrintable(p.messages->shown[0].text));
        // The refused values leave the controls as they were: Run on Startup stays unticked
        // despite the 5, and the count box shows 1 and not the 9 from the file.
        QCOMPARE(form.setup->runOnStartupBox->checkState(), Qt::Unchecked);
        QCOMPARE(form.setup->countBox->text(), QStringLiteral("1"));
        QCOMPARE(shell.settings().values().PatternList, QStringList{"*.old"});
    }

    void savedSettingsComeBackAtTheNextStart() {
        AppSettings saved;
        QByteArray file;
        {
            Started s;
            changeSettings(s);
            QVERIFY(s.shell.settings().flags().SettingsChanged);
            // The answer must be queued before the trigger, because the question is asked and
            // answered inside trigger(). By the next line the file is already written.
            s.platform.messages->answers = {Answer::Yes};
            s.form.saveAction->trigger();
            QCOMPARE(s.platform.messages->shown.last().text,
                     QStringLiteral("Are you sure you want to Save changes?"));
            QCOMPARE(s.platform.messages->shown.last().buttons, Buttons::YesNo);
            QVERIFY(!s.shell.settings().flags().SettingsChanged);
            saved = s.shell.settings().values();
            file = fileBytes(s.configPath());
            QVERIFY(!saved.Tips && !saved.Turbo && !saved.RecycleBinWarning);
            // The number runs opposite to the mark: with the warning switched off the stored value
            // is 1, with it on 0.
            QCOMPARE(saved.gRBMessage, qint16(1));
            // "/" was ticked by the fresh start and "/home" by changeSettings, and the list keeps
            // the order of the volumes.
            QCOMPARE(saved.DriveList, (QStringList{"/", "/home"}));
            QCOMPARE(saved.ScheduleEnable, 1);
            QVERIFY(!saved.Complete);
            QCOMPARE(saved.OlderThanTwo, std::optional<bool>(false));

            // The next start reads the same file into a new window.
            MainWindow again;
            // The second window is built while the first is still alive, because the fake
            // platform, and with it the configuration directory, belongs to that first Started.
            MainShell shell(again);
            shell.loadWindow({});
            QVERIFY(sameSettings(shell.settings().values(), saved));
            QVERIFY(!shell.settings().flags().SettingsChanged);
            QVERIFY(again.setup->startupScanKind[1]->isEnabledTo(again.setup->tabFrame));
            // Starting with an existing file only reads it; the bytes must be the same as after
            // the save.
            QCOMPARE(fileBytes(s.configPath()), file);
        }
    }

    // Declining leaves the file alone but also keeps the changed mark, so the edits still count as
    // unsaved and closing will ask about them.
    void saveAnsweredNoWritesNothing() {
        Started s;
        const QByteArray before = fileBytes(s.configPath());
        changeSettings(s);
        s.platform.messages->answers = {Answer::No};
        s.form.saveAction->trigger();
        QCOMPARE(fileBytes(s.configPath()), before);
        QVERIFY(s.shell.settings().flags().SettingsChanged);
    }

    void closingWithoutChangesAsksNothing() {
        Started s;
        QSignalSpy ended(&s.shell, &MainShell::programEnded);
        QVERIFY(s.form.close());
        QVERIFY(s.platform.messages->shown.isEmpty());
        QCOMPARE(ended.count(), 1);
    }

    void closingWithChanges_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes saves") << Answer::Yes;
        QTest::newRow("No reloads the stored settings") << Answer::No;
        QTest::newRow("Cancel keeps the window open") << Answer::Cancel;
    }
    // All three answers start from the same point: a stored state, a changed window and one queued
    // answer. Yes must end with the changed values in window and file, No with the stored values
    // in both, and Cancel with the window changed and the file untouched.
    void closingWithChanges() {
        QFETCH(int, answer);
        Started s;
        // Stored once, so that the file lists the ticked drive.
        s.platform.messages->answers = {Answer::Yes};
        s.form.saveAction->trigger();
        // Drops the question asked by the first save, so that the list checked below holds nothing
        // but the one asked on closing.
        s.platform.messages->shown.clear();
        const AppSettings stored = s.shell.settings().values();
        const QByteArray before = fileBytes(s.configPath());
        changeSettings(s);
        const AppSettings changed = s.shell.settings().values();
        QSignalSpy ended(&s.shell, &MainShell::programEnded);
        s.platform.messages->answers = {answer};

        s.form.exitAction->trigger();

        QCOMPARE(s.platform.messages->texts(), QStringList{"Do you want to Save changes?"});
        const MessageRequest& box = s.platform.messages->shown.first();
        QCOMPARE(box.buttons, Buttons::YesNoCancel);
        QCOMPARE(box.icon, Icon::Exclamation);
        QCOMPARE(box.title, QStringLiteral("Morvantis"));
        const AppSettings after = s.shell.settings().values();
        if (answer == Answer::Yes) {
            QCOMPARE(ended.count(), 1);
            QVERIFY(!s.form.isVisible());
            QVERIFY(fileBytes(s.configPath()) != before);
            // Splitting at "\n" leaves a "\r" at the end of each line, so the search text includes
            // it and matches only a whole line. The count of 1 shows that the new pattern is
            // written in quotes and just once.
            QCOMPARE(fileBytes(s.configPath()).split('\n').count("\"*.bak\"\r"), 1);
            QVERIFY(sameSettings(after, changed));
        } else if (answer == Answer::No) {
            QCOMPARE(ended.count(), 1);
            QVERIFY(!s.form.isVisible());
            QCOMPARE(fileBytes(s.configPath()), before);
            // The window holds the stored settings again, lists not doubled.
            QVERIFY(sameSettings(after, stored));
            // changeSettings enabled the scan kinds by ticking Run on Startup. Reloading has to
            // undo that side effect as well as the tick itself.
            QVERIFY(!s.form.setup->startupScanKind[0]->isEnabled());
        } else {
            QCOMPARE(ended.count(), 0);
            QVERIFY(s.form.isVisible());
            QCOMPARE(fileBytes(s.configPath()), before);
            QVERIFY(sameSettings(after, changed));
            // Cancel must keep the changed mark, or a second attempt to close would end the
            // program without asking.
            QVERIFY(s.shell.settings().flags().SettingsChanged);
        }
    }

    void optionMarksToggleAndMarkTheSettingsChanged_data() {
        QTest::addColumn<QString>("name");
        for (const char* name :
             {"mnuOptionsButtonTips", "mnuOptionsRecycleBinWarning", "mnuOptionsFileRestrictions",
              "mnuRunTurbo", "mnuOptionsMaxNumFiles"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void optionMarksToggleAndMarkTheSettingsChanged() {
        QFETCH(QString, name);
        Started s;
        // The actions are found by object name, so the names in the data rows must stay equal to
        // those set on the window's actions.
        auto* mark = s.form.findChild<QAction*>(name);
        const bool before = mark->isChecked();
        mark->trigger();
        QCOMPARE(mark->isChecked(), !before);
        QVERIFY(s.shell.settings().flags().SettingsChanged);
        mark->trigger();
        QCOMPARE(mark->isChecked(), before);
    }

    // Follows the inverted number through a full cycle: ticked is 0, one trigger stores 1, and the
    // next brings back 0.
    void recycleBinWarningMarkFollowsTheStoredNumber() {
        Started s;
        QAction* mark = s.form.trashWarningAction;
        QVERIFY(mark->isChecked());
        mark->trigger();
        QCOMPARE(s.shell.settings().values().gRBMessage, qint16(1));
        mark->trigger();
        QCOMPARE(s.shell.settings().values().gRBMessage, qint16(0));
    }

    void expressScanDirectories_data() {
        QTest::addColumn<bool>("rootExists");
        QTest::addColumn<bool>("systemExists");
        QTest::addColumn<QString>("caption");
        // ROOT and SYSTEM stand for the temporary paths, which are known only at run time.
        // Replacement is case-sensitive, so the lower-case "system" in the last caption is left
        // alone.
        QTest::newRow("both") << true << true << "Scans ROOT and SYSTEM";
        QTest::newRow("only the system one") << false << true << "Scans SYSTEM";
        QTest::newRow("only the root one") << true << false << "Scans ROOT";
        QTest::newRow("neither") << false << false << "Not Available for this system configuration";
    }
    // Needs just the window and no MainShell: FindExpressScanDirs gets the form and the result
    // structure handed in. A directory that isn't there has to leave its field empty and drop out
    // of the caption.
    void expressScanDirectories() {
        QFETCH(bool, rootExists);
        QFETCH(bool, systemExists);
        QFETCH(QString, caption);
        test::FakePlatform p;
        QTemporaryDir temp;
        const QString root = temp.path() + "/tmp";
        const QString system = temp.path() + "/var/tmp";
        if (rootExists)
            QVERIFY(QDir().mkpath(root));
        if (systemExists)
            QVERIFY(QDir().mkpath(system));
        // A file of the name is no directory.
        if (!systemExists)
            QVERIFY(QDir().mkpath(temp.path() + "/var"));
        // The parent directory was made just above so that this open can create a plain file at
        // the system path. The check therefore has to tell a directory from a mere existing name.
        if (!systemExists)
            QFile(system).open(QIODevice::WriteOnly);
        p.environment->rootTemp = root;
        p.environment->systemTemp = system;
        MainWindow form;
        ExpressScanDirs dirs;
        FindExpressScanDirs(form, dirs);
        caption.replace("ROOT", root).replace("SYSTEM", system);
        QCOMPARE(form.setup->expressScanNote->text(), caption);
        QCOMPARE(dirs.RootTempDir, rootExists ? root : QString());
        QCOMPARE(dirs.SystemTempDir, systemExists ? system : QString());
    }

    void expressScanCaptionOnThisSystem() {
        ExpressScanDirs dirs{"/tmp", "/var/tmp"};
        QCOMPARE(expressScanCaption(dirs), QStringLiteral("Scans /tmp and /var/tmp"));
    }

    // The patterns are checked before the drives, and only the first problem is reported, so the
    // row with neither expects a single message.
    void leavingFilePatternsNeedsPatternsAndDrives_data() {
        QTest::addColumn<bool>("patterns");
        QTest::addColumn<bool>("drives");
        QTest::addColumn<QString>("message");
        QTest::newRow("neither: the pattern message only")
            << false << false << "There are no search patterns in the File Patterns screen.";
        QTest::newRow("no patterns")
            << false << true << "There are no search patterns in the File Patterns screen.";
        QTest::newRow("no drives")
            << true << false << "There are no drives selected in the File Patterns screen.";
        QTest::newRow("both") << true << true << "";
    }
    void leavingFilePatternsNeedsPatternsAndDrives() {
        QFETCH(bool, patterns);
        QFETCH(bool, drives);
        QFETCH(QString, message);
        // A fresh start already has the default patterns and a ticked "/", so the rows with true
        // need no preparation; the others just empty the list or clear the boxes.
        Started s;
        s.form.tabs->setCurrentIndex(MainWindow::FilePatterns);
        if (!patterns)
            s.form.patterns->itemList->clear();
        if (!drives)
            for (QCheckBox* box : s.form.patterns->driveBoxes)
                box->setChecked(false);
        for (int tab : {MainWindow::MainScreen, MainWindow::Setup, MainWindow::Log}) {
            s.platform.messages->shown.clear();
            s.form.tabs->setCurrentIndex(tab);
            if (message.isEmpty()) {
                QVERIFY(s.platform.messages->shown.isEmpty());
                QCOMPARE(s.form.tabs->currentIndex(), tab);
                // Goes back by hand after an allowed change, so that each of the three target tabs
                // is tried from File Patterns. In the refused case the window has already returned
                // there by itself.
                s.form.tabs->setCurrentIndex(MainWindow::FilePatterns);
            } else {
                QCOMPARE(s.platform.messages->texts(), QStringList{message});
                QCOMPARE(s.platform.messages->shown[0].icon, Icon::Critical);
                QCOMPARE(s.platform.messages->shown[0].buttons, Buttons::Ok);
                QCOMPARE(s.form.tabs->currentIndex(), int(MainWindow::FilePatterns));
            }
        }
    }

    void otherTabsHideTheGridsHorizontalBar() {
        Started s;
        s.form.mainScreen->horizontalScrollBar->show();
        s.form.tabs->setCurrentIndex(MainWindow::Setup);
        // isHidden tells an explicit hide from being out of sight. With Setup in front, the bar
        // would be invisible anyway, so testing isVisible would prove nothing.
        QVERIFY(s.form.mainScreen->horizontalScrollBar->isHidden());
    }

    void helpKeyOpensTheTabsContext_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("context");
        QTest::newRow("Main Screen") << int(MainWindow::MainScreen) << 4;
        QTest::newRow("File Patterns") << int(MainWindow::FilePatterns) << 3;
        QTest::newRow("Setup") << int(MainWindow::Setup) << 5;
        QTest::newRow("Log") << int(MainWindow::Log) << 6;
    }
    void helpKeyOpensTheTabsContext() {
        QFETCH(int, tab);
        QFETCH(int, context);
        Started s;
        s.form.tabs->setCurrentIndex(tab);
        s.form.activateWindow();
        // Waits for the window to become active before sending F1, as keyboard focus and shortcuts
        // depend on it.
        QVERIFY(QTest::qWaitForWindowActive(&s.form));
        s.form.setup->runOnStartupBox->setFocus();
        QTest::keyClick(&s.form, Qt::Key_F1);
        QCOMPARE(s.platform.help->contexts, QList<int>{context});
        // An index without a topic of its own gives 0.
        QCOMPARE(helpContextForTab(7), 0);
    }

    // The fake help service records the requests in order, so the expected numbers must follow the
    // order of the actions in the loop.
    void helpMenuTopics() {
        Started s;
        for (QAction* item :
             {s.form.helpContentsAction, s.form.kwikStartAction, s.form.dataRecoveryAction,
              s.form.helpSearchAction, s.form.techSupportAction, s.form.disclaimerAction})
            item->trigger();
        // -1 the contents, -2 the search index.
        QCOMPARE(s.platform.help->contexts, (QList<int>{-1, 2, 9, -2, 8, 11}));
    }

    void escapeStopsARunningScanOnce() {
        Started s;
        MainScreenTab& main = *s.form.mainScreen;
        QTabBar* bar = s.form.tabs->tabBar();
        // This is a reference to the session's own state, so setting ScanRunning below makes the
        // window believe a scan is under way without starting one.
        ScanState& scan = s.shell.scanRun().session().state();
        // With no scan running, Escape must not leave a stop request behind.
        QTest::keyClick(bar, Qt::Key_Escape);
        QVERIFY(!scan.StopRequested);

        // As a running scan shows it: scan buttons hidden, the stop button up.
        scan.ScanRunning = true;
        main.scanButtons[0]->hide();
        main.scanButtons[1]->hide();
        main.stopFrame->show();
        main.stopPictures[0]->show();
        QTest::keyClick(bar, Qt::Key_Escape);
        // Besides raising the request, the key must put the buttons back at once, without waiting
        // for a scan to end.
        QVERIFY(scan.StopRequested);
        QVERIFY(main.scanButtons[0]->isVisible() && main.scanButtons[1]->isVisible());
        QVERIFY(main.stopPictures[0]->isHidden() && main.stopPictures[1]->isHidden());
        QVERIFY(main.stopFrame->isHidden());
    }

    // Pressing only swaps the first picture for the second and hides the frame; the stop request
    // is raised on release. The release is sent to the second picture because that is the one on
    // show by then.
    void stopButtonPressAndRelease() {
        Started s;
        MainScreenTab& main = *s.form.mainScreen;
        ScanState& scan = s.shell.scanRun().session().state();
        scan.ScanRunning = true;
        main.stopFrame->show();
        main.stopPictures[0]->show();
        QTest::mousePress(main.stopPictures[0], Qt::LeftButton);
        QVERIFY(main.stopPictures[1]->isVisible());
        QVERIFY(main.stopPictures[0]->isHidden() && main.stopFrame->isHidden());
        QVERIFY(!scan.StopRequested);
        QTest::mouseRelease(main.stopPictures[1], Qt::LeftButton);
        QVERIFY(main.stopPictures[1]->isHidden());
        QVERIFY(scan.StopRequested);
    }

    void logTabKeysGoToTheLog() {
        Started s;
        QSignalSpy keys(&s.shell, &MainShell::logTabKeyDown);
        QTabBar* bar = s.form.tabs->tabBar();
        QTest::keyClick(bar, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        // Nothing is forwarded while another tab is in front, although the tab bar receives the
        // same keys.
        QCOMPARE(keys.count(), 0);
        s.form.tabs->setCurrentIndex(MainWindow::Log);
        QTest::keyClick(bar, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        // The modifier keys themselves go down first, as key-downs of their own.
        QVERIFY(!keys.isEmpty());
        QCOMPARE(keys.last()[0].toInt(), int(Qt::Key_A));
        // Control and Shift held together arrive as 3 in the second argument.
        QCOMPARE(keys.last()[1].toInt(), 3);
    }

    void logListScrollsToTheEndOfItsLongestLine() {
        Started s;
        QListWidget* list = s.form.log->logList;
        list->addItem("short");
        // The test relies on this line being wider than anything in the loaded log, since its
        // width is compared with the widest one below.
        list->addItem(QString(400, QLatin1Char('x')));
        s.form.tabs->setCurrentIndex(MainWindow::Log);
        // The list sizes its scroll range once it is laid out on screen.
        QScrollBar* bar = list->horizontalScrollBar();
        // The lambda is called again on every poll, so the extent is set anew until layout has
        // given the bar a range.
        QTRY_VERIFY([&] {
            SetLogHorizontalExtent(s.form);
            return bar->maximum() > 0;
        }());
        const int widest = SetLogHorizontalExtent(s.form);
        // The list also holds the loaded log's lines; the long line is the last.
        QCOMPARE(
            widest,
            QFontMetrics(list->font()).horizontalAdvance(list->item(list->count() - 1)->text()));
        // The range plus the visible width must cover the longest line. With a line of 2800 pixels
        // and 600 visible, the maximum has to be at least 2200 for its end to be reachable.
        QVERIFY(bar->maximum() + list->viewport()->width() >= widest);
    }

    // A hundred entries are meant to overfill the list, so a scroll range must appear. The test
    // itself never scrolls: bringing the tab to the front has to move the list to its end.
    void logListShowsItsLastLineWhenItsTabComesToFront() {
        Started s;
        QListWidget* list = s.form.log->logList;
        // Lines logged while another tab is in front, as during a scan.
        for (int i = 1; i <= 100; ++i)
            s.shell.activityLog().MakeLogEntry(QStringLiteral("entry %1").arg(i));
        s.form.tabs->setCurrentIndex(MainWindow::Log);
        QTRY_VERIFY(list->verticalScrollBar()->maximum() > 0);
        QCOMPARE(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
        const QRect last = list->visualItemRect(list->item(list->count() - 1));
        QVERIFY(list->viewport()->rect().contains(last.center()));
        // Compares only the end of the text, which leaves room for anything the log puts before an
        // entry.
        QVERIFY(list->item(list->count() - 1)->text().endsWith(QLatin1String("entry 100")));
    }

    void laterStartBringsTheWindowForwardWithItsRunMenu() {
        Started s;
        s.shell.activateFromSecondStart();
        QTRY_VERIFY(s.form.runMenu->isVisible());
        // Closes the popup before the window goes away, so that it does not stay open over the end
        // of the test.
        s.form.runMenu->close();
    }

    // The key decides who counts as first: a second claim on the same key is refused and asks the
    // holder to come forward, while another key is independent. The path "/other" is never
    // created, so the directory named by a key need not exist.
    void singleInstancePerKey() {
        QTemporaryDir home;
        const QString key = home.path();
        SingleInstance first(key);
        QVERIFY(first.claim());
        QSignalSpy asked(&first, &SingleInstance::activationRequested);

        // A later start runs its blocking request while this thread answers.
        bool secondIsFirst = true;
        // The second claim blocks until the first instance answers, and that answer needs the
        // event loop of this thread, so the claim has to run on another one. QTRY_COMPARE below
        // keeps the events going meanwhile.
        std::thread later([&] {
            SingleInstance second(key);
            secondIsFirst = second.claim();
        });
        QTRY_COMPARE(asked.count(), 1);
        later.join();
        // Read only after join, so the thread has finished writing it. It starts as true, which
        // means that only a real refusal can pass.
        QVERIFY(!secondIsFirst);

        SingleInstance elsewhere(key + "/other");
        QVERIFY(elsewhere.claim());
    }

    void singleInstanceIgnoresOtherRequests() {
        QTemporaryDir home;
        SingleInstance first(home.path());
        QVERIFY(first.claim());
        QSignalSpy asked(&first, &SingleInstance::activationRequested);
        const int peer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(peer >= 0);
        // The check macros return early on failure; the guard closes the socket on each of those
        // paths too.
        const auto closePeer = qScopeGuard([peer] { ::close(peer); });
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(first.path());
        // The structure was zeroed above, which supplies the terminating zero that this copy
        // leaves out. The path therefore has to be shorter than sun_path.
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        // The system queues the connection on the listening socket, so connect returns before the
        // first instance has accepted it and no second thread is needed.
        QCOMPARE(::connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        const QByteArray request = "something else\n";
        // MSG_NOSIGNAL turns a write to an already closed connection into an error result instead
        // of a signal that would end the test program.
        QCOMPARE(::send(peer, request.constData(), size_t(request.size()), MSG_NOSIGNAL),
                 ssize_t(request.size()));
        char answer[16];
        // While the connection is open and idle, recv returns -1 at once and the macro runs events
        // before trying again; 0 means the other side has closed. A blocking call would stall the
        // very thread that has to handle the request.
        QTRY_COMPARE(::recv(peer, answer, sizeof(answer), MSG_DONTWAIT), ssize_t(0));  // closed
        QCOMPARE(asked.count(), 0);
    }
};

// Supplies main with the application object that the widgets need. Since the Q_OBJECT class is
// defined in a .cpp, its generated moc code is included after it.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
