// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

#include "core/platform/MessageService.h"
#include "core/shell/AppSettings.h"
#include "core/shell/ConfigFile.h"
#include "core/shell/SettingsModel.h"
#include "support/FakePlatform.h"
#include "ui/assist/WelcomeScreen.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/SetupTab.h"
#include "ui/forms/Twips.h"
#include "ui/results/ResultsView.h"
#include "ui/shell/MainShell.h"

using namespace mv;

namespace {

// Asked when the window closes with unsaved changes; the save action asks the other question.
const QString kSaveQuestion = QStringLiteral("Do you want to Save changes?");
const QString kSureQuestion = QStringLiteral("Are you sure you want to Save changes?");

// The program started on a settings file whose Run on Startup box is stored
// with the given state.
struct Program {
    // The settings file has to be written before loadWindow so that the program starts from the
    // stored state. The members, and with them the fake platform, already exist when this body
    // runs.
    explicit Program(int storedBox) {
        QStringList lines = freshConfigLines();
        // The search needs the exact default line; if its text changes, indexOf gives -1 and
        // replace has no valid index. The new line has two spaces before the value, the form that
        // saving writes as well.
        lines.replace(lines.indexOf(QStringLiteral("ScheduleEnable = 0")),
                      QStringLiteral("ScheduleEnable =  %1").arg(storedBox));
        QVERIFY(!writeConfigFile(lines));
        shell.loadWindow({});
        shell.welcome().unload();
        form.tabs->setCurrentIndex(MainWindow::Setup);
        // Activation arrives through the event loop, so the test has to wait for it before it
        // sends clicks.
        QVERIFY(QTest::qWaitFor([this] { return form.isActiveWindow(); }));
        // The tab's controls take clicks once its enabling has run.
        QVERIFY(QTest::qWaitFor([this] { return shell.resultsView().layout().tabEnablingDone(); }));
        // Drops whatever was shown during startup, so a test sees only the messages it causes
        // itself.
        p.messages->shown.clear();
    }

    QString folder() const { return p.home.path() + QStringLiteral("/xdg-config/autostart"); }
    QStringList entries() const {
        // Hidden and system files are listed too, so that no leftover entry is missed. A folder
        // that does not exist gives an empty list.
        return QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    void clickBox() { QTest::mouseClick(form.setup->runOnStartupBox, Qt::LeftButton); }

    // Members are built in this order and destroyed in reverse. The fake platform must be there
    // before the window and the shell, and the shell refers to the window.
    test::FakePlatform p;
    MainWindow form;
    MainShell shell{form};
};

// Leaves an empty file at the path; the folder must already exist. The file is closed when f goes
// out of scope.
void touch(const QString& path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

}  // namespace

class RunOnStartupTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs before each test and each data row, fixing the scale at 15 twips per pixel, which
    // corresponds to 96 dpi.
    void init() { twips::overridePerPixel(15); }

    void storedStateEnablesTheScanKinds() {
        for (int stored : {0, 1}) {
            Program program(stored);
            const SetupTab& tab = *program.form.setup;
            QCOMPARE(tab.runOnStartupBox->isChecked(), stored == 1);
            // The casts give the list a single element type, as the radio buttons and labels are
            // of different classes.
            for (QWidget* w : {static_cast<QWidget*>(tab.startupScanKind[0]),
                               static_cast<QWidget*>(tab.startupScanKind[1]),
                               static_cast<QWidget*>(tab.completeScanNote),
                               static_cast<QWidget*>(tab.expressScanNote)})
                QCOMPARE(w->isEnabled(), stored == 1);
        }
    }

    void tickedAndSavedWritesOneValidEntry() {
        Program program(0);
        program.clickBox();
        QVERIFY(program.form.setup->startupScanKind[1]->isEnabled());

        // Answering No must write no entry and leave the change unsaved, so that the second
        // trigger asks the same question again.
        program.p.messages->answers = {Answer::No};
        program.form.saveAction->trigger();
        QVERIFY(program.entries().isEmpty());

        program.p.messages->answers = {Answer::Yes};
        program.form.saveAction->trigger();
        QCOMPARE(program.p.messages->texts(), (QStringList{kSureQuestion, kSureQuestion}));
        QCOMPARE(program.entries(), QStringList{"Mrv32St.desktop"});
        QVERIFY(!program.shell.settings().flags().SettingsChanged);

        QFile config(configFilePath());
        QVERIFY(config.open(QIODevice::ReadOnly));
        // A stored line is wrapped in quotes and ends in CR LF, and the file is opened without
        // text translation so that both can be checked.
        QVERIFY(config.readAll().contains("\"ScheduleEnable =  1\"\r\n"));

        const QString entry = program.folder() + QStringLiteral("/Mrv32St.desktop");
        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The line breaks on both sides pin down the whole Exec line, so an extra argument or
        // quotes around the path would fail.
        QVERIFY2(text.contains(QStringLiteral("\nExec=") + QCoreApplication::applicationFilePath() +
                               QStringLiteral(" /RunNow\n")),
                 qPrintable(text));

        const QString validator =
            QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        // The validator is an external tool. Without it only this last part is skipped, after the
        // checks above have run.
        if (validator.isEmpty())
            QSKIP("desktop-file-validate is not installed");
        QProcess validate;
        validate.start(validator, {entry});
        QVERIFY(validate.waitForFinished());
        QCOMPARE(validate.exitCode(), 0);
        // The tool can print warnings and still exit with 0, so its output must be empty as well.
        QCOMPARE(validate.readAll(), QByteArray());
    }

    void clearedAndClosedRemovesEveryEntry() {
        Program program(0);
        QVERIFY(QDir().mkpath(program.folder()));
        // Three of the names share the base mrv32st in different case and with different
        // extensions. All of them must go when the box is clear, while the unrelated entry stays.
        for (const char* name : {"Mrv32St.desktop", "MRV32ST.old", "mrv32st.lnk", "other.desktop"})
            touch(program.folder() + QLatin1Char('/') + QString::fromLatin1(name));
        program.form.close();
        QCOMPARE(program.entries(), QStringList{"other.desktop"});
        QVERIFY(program.p.messages->shown.isEmpty());
    }

    void closingWithNoEntryReportsNothing() {
        Program program(0);
        program.form.close();
        QVERIFY(program.entries().isEmpty());
        QVERIFY(program.p.messages->shown.isEmpty());
        // There is nothing to delete here, and that must not be logged as an error.
        QVERIFY(!QFile::exists(program.p.pathInProgramDir(QStringLiteral("errorlg.txt"))));
    }

    // Closing with No loads the stored settings again first: the entry follows
    // the stored box, not the one on screen.
    void declinedSaveFollowsTheStoredBox_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("ticked on screen, stored clear") << 0 << QStringList();
        QTest::newRow("cleared on screen, stored ticked") << 1 << QStringList{"Mrv32St.desktop"};
    }
    void declinedSaveFollowsTheStoredBox() {
        QFETCH(int, stored);
        QFETCH(QStringList, left);
        Program program(stored);
        QVERIFY(QDir().mkpath(program.folder()));
        touch(program.folder() + QStringLiteral("/Mrv32St.desktop"));
        // The click makes the screen differ from the file. With 1 stored the box is now clear, yet
        // after No it is ticked again and the entry remains. With 0 stored the entry is removed.
        program.clickBox();
        QCOMPARE(program.form.setup->runOnStartupBox->isChecked(), stored == 0);

        program.p.messages->answers = {Answer::No};
        program.form.close();
        QCOMPARE(program.p.messages->texts(), QStringList{kSaveQuestion});
        QCOMPARE(program.form.setup->runOnStartupBox->isChecked(), stored == 1);
        QCOMPARE(program.entries(), left);
    }
};

// These tests use widgets and real clicks, so they need a full QApplication.
QTEST_MAIN(RunOnStartupTest)
#include "tst_runonstartup.moc"
