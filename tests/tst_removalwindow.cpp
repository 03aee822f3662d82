// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>

#include "core/log/ActivityLog.h"
#include "core/platform/linux/LinuxRemover.h"
#include "core/removal/RemovalTexts.h"
#include "core/results/Results.h"
#include "core/scan/FileRecord.h"
#include "core/shell/AppSettings.h"
#include "core/shell/SettingsModel.h"
#include "support/FakePlatform.h"
#include "support/RemovalFixtures.h"
#include "support/ResultsWindow.h"
#include "ui/forms/LogTab.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/RecycleBinDialog.h"
#include "ui/forms/Twips.h"
#include "ui/log/LogView.h"
#include "ui/removal/RemovalCommands.h"
#include "ui/scan/ScanRun.h"
#include "ui/shell/MainShell.h"

using namespace mv;

namespace {

const QString Stamp = QStringLiteral("3/4/98 9:05:07 PM     ");
const QString InUseStart = QStringLiteral("Morvantis has stopped processing.  It is likely");

QStringList stamped(const QStringList& entries) {
    QStringList lines;
    for (const QString& e : entries)
        lines << (e == " " ? e : Stamp + e);
    return lines;
}

QStringList listLines(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList tableNames(const Results& results) {
    QStringList names;
    for (int p = 1; p <= results.table().rowCount(); ++p)
        names << results.table().text(p, Column::FileName).mid(2);
    return names;
}

// Answers the next trash warning with act once it is on screen; records its text.
// The polling timer belongs to the application, so that one whose warning never
// came goes with it.
void onWarning(std::function<void(RecycleBinDialog&)> act, QString* text = nullptr) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act, text] {
        auto* dialog = qobject_cast<RecycleBinDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        if (text)
            *text = dialog->messageText->text();
        act(*dialog);
    });
    poll->start(0);
}

// The remover of the platform with the trash switched off.
class NoTrashRemover : public LinuxRemover {
  public:
    bool canTrash(const QString&) override { return false; }
};

// The window's removal commands on a result table of real files, with the
// summary totals and layout calls recorded.
struct Window {
    Window() {
        hooks.dropListedFile = [this] {
            --listedFiles;
            return Status{};
        };
        hooks.dropListedAllocated = [this](qint64 bytes) {
            listedAllocated -= bytes;
            return Status{};
        };
        hooks.formResize = [this] { calls << "formResize"; };
        hooks.reconcileSummary = [this] { calls << "reconcile"; };
        hooks.resizeCells = [this] { calls << "resizeCells"; };
        commands = attachRemoval(form, results, log, settings, hooks);
        view = std::make_unique<LogView>(form, log);
    }

    // Lists the file as a scan would, with 4 KB clusters.
    void list(const QString& path) {
        const QFileInfo info(path);
        const FileEntry entry =
            ParseFileInfo(info.path(), info.fileName(), platform().files().stat(path), 4096);
        QVERIFY(results.table().AppendRow(entry));
        ++listedFiles;
        listedAllocated += entry.AllocatedBytes;
    }
    void select(std::initializer_list<int> rows) {
        for (int p : rows)
            results.selection().RowClick(p, Modifier::Ctrl);
    }

    test::FakePlatform fake;
    MainWindow form;
    Results results;
    ActivityLog log;
    RemovalHooks hooks;
    SettingsModel settings;
    const AppSettings& process = settings.values();
    SettingsFlags& flags = settings.flags();
    RemovalCommands* commands = nullptr;
    std::unique_ptr<LogView> view;
    int listedFiles = 0;
    qint64 listedAllocated = 0;
    QStringList calls;
};

}  // namespace

class RemovalWindowTest : public QObject {
    Q_OBJECT

  public:
    static void initMain() { qputenv("LC_ALL", "en_US.UTF-8"); }

  private slots:
    void init() { tree.reset(new QTemporaryDir); }
    void cleanup() { tree.reset(); }

    // Delete on the Main Screen: one question, the selected files gone, logged
    // in grid order, their rows out of the table and the totals lowered.
    void deleteButtonRemovesTheSelection() {
        Window w;
        const QString root = tree->path();
        const QStringList files{root + "/b dir/ b.tmp", root + "/a.tmp", root + "/c.tmp"};
        test::writeFile(files[0], QByteArray(5000, 'x'));
        test::writeFile(files[1], QByteArray(100, 'x'));
        test::writeFile(files[2], QByteArray(10, 'x'));
        for (const QString& f : files)
            w.list(f);
        w.select({1, 3});
        w.results.selection().setSelectAllCaption(Selection::kDeselectAllCaption);
        w.form.mainScreen->deleteButton->click();
        QTRY_VERIFY(!w.commands->running());

        QCOMPARE(w.fake.messages->texts(),
                 QStringList{"Are you sure you want to PERMANENTLY Delete these 2 items?"});
        QVERIFY(!QFile::exists(files[0]) && !QFile::exists(files[2]));
        QVERIFY(QFile::exists(files[1]));
        const QStringList expected = stamped(
            {"Permanently Deleted  " + root + "/b dir/ b.tmp     Size: 5 KB     Allocated: 8 KB",
             "Permanently Deleted  " + root + "/c.tmp     Size: 1 KB     Allocated: 4 KB",
             "Total files permanently Deleted: 2", "Total Size of files permanently Deleted: 5 KB",
             "Morvantis recovered 12 KB of Allocated disk space.", " "});
        QCOMPARE(w.log.lines(), expected);
        QCOMPARE(listLines(w.form.log->logList), expected);
        QCOMPARE(tableNames(w.results), QStringList{"a.tmp"});
        QCOMPARE(w.results.selection().selectedCount(), 0);
        QCOMPARE(w.results.selection().selectAllCaption(), Selection::kSelectAllCaption);
        QCOMPARE(w.listedFiles, 1);
        QCOMPARE(w.listedAllocated, 4096);
        QCOMPARE(w.calls, (QStringList{"formResize", "reconcile", "resizeCells"}));
        QCOMPARE(w.form.cursor().shape(), Qt::ArrowCursor);
    }

    // The Edit menu brings the Main Screen tab to the front and runs the same
    // command; one selected row is asked about by its name.
    void editMenuDeletesFromAnyTab() {
        Window w;
        const QString file = tree->path() + "/one.tmp";
        test::writeFile(file);
        w.list(file);
        w.select({1});
        w.form.tabs->setCurrentIndex(MainWindow::Log);
        w.form.deleteAction->trigger();
        QTRY_VERIFY(!w.commands->running());
        QCOMPARE(w.form.tabs->currentIndex(), int(MainWindow::MainScreen));
        QCOMPARE(w.fake.messages->texts(),
                 QStringList{"Are you sure you want to PERMANENTLY Delete 'one.tmp'?"});
        QVERIFY(!QFile::exists(file));
        QCOMPARE(w.results.table().rowCount(), 0);
    }

    // A file that vanished leaves the grid unlogged and uncounted; one behind a
    // directory swapped for a link stays, and so does the file the link leads to.
    void filesThatCannotBeRemovedStayListed() {
        Window w;
        const QString root = tree->path();
        const QString normal = root + "/normal.tmp";
        const QString vanished = root + "/vanished.tmp";
        const QString swapped = root + "/dir/keep.tmp";
        const QString elsewhere = root + "/elsewhere/keep.tmp";
        for (const QString& f : {normal, vanished, swapped, elsewhere})
            test::writeFile(f);
        for (const QString& f : {normal, swapped, vanished})
            w.list(f);
        w.select({1, 2, 3});
        QVERIFY(QFile::remove(vanished));
        QVERIFY(QDir(root + "/dir").removeRecursively());
        QVERIFY(QFile::link(root + "/elsewhere", root + "/dir"));
        w.form.mainScreen->deleteButton->click();
        QTRY_VERIFY(!w.commands->running());

        const QStringList texts = w.fake.messages->texts();
        QCOMPARE(texts.size(), 2);
        QVERIFY(texts[1].startsWith(InUseStart));
        QVERIFY(QFile::exists(elsewhere));
        QVERIFY(!QFile::exists(normal));
        QCOMPARE(w.log.lines(),
                 stamped({"Permanently Deleted  " + normal + "     Size: 1 KB     Allocated: 4 KB",
                          "Morvantis recovered 4 KB of Allocated disk space.", " "}));
        QCOMPARE(tableNames(w.results), QStringList{"keep.tmp"});
        QCOMPARE(w.listedFiles, 1);
        QCOMPARE(w.listedAllocated, 4096);
    }

    // Select All, Delete after the listed files were written anew under
    // their names (the file system may reuse their numbers): all stay listed.
    void filesWrittenAnewSinceTheScanStay() {
        Window w;
        QStringList files;
        for (const char* name : {"/a.tmp", "/b.tmp", "/c.tmp"}) {
            files << tree->path() + name;
            test::writeFile(files.last(), "listed");
            w.list(files.last());
        }
        QThread::msleep(30);
        for (const QString& f : files) {
            QVERIFY(QFile::remove(f));
            test::writeFile(f, "LISTED");
        }
        w.results.selection().selectAllFromMenu();
        w.form.mainScreen->deleteButton->click();
        QTRY_VERIFY(!w.commands->running());
        for (const QString& f : files)
            QCOMPARE(test::readFile(f), QByteArray("LISTED"));
        QCOMPARE(w.results.table().rowCount(), 3);
        QVERIFY(w.log.lines().isEmpty());
        QVERIFY(w.fake.messages->texts().last().startsWith(InUseStart));
    }

    // In the main window a removal lowers the scan's listed count and
    // allocated total and rewrites the summary.
    void mainWindowSummaryFollowsTheRemoval() {
        test::FakePlatform fake;
        MainWindow form;
        MainShell shell(form);
        shell.loadWindow({});
        const QString root = tree->path();
        for (const QString name : {"a.tmp", "b.tmp"}) {
            test::writeFile(root + "/" + name, QByteArray(10, 'x'));
            const FileEntry entry =
                ParseFileInfo(root, name, platform().files().stat(root + "/" + name), 4096);
            QVERIFY(shell.results().table().AppendRow(entry));
        }
        ScanTotals& totals = shell.scanRun().totals();
        totals.FilesFound = 2;
        totals.TotalSize = 20;
        totals.TotalAllocated = 8192;
        shell.results().selection().RowClick(2, Modifier::Ctrl);
        form.mainScreen->deleteButton->click();
        QTRY_VERIFY(!shell.removal().running());
        QVERIFY(!QFile::exists(root + "/b.tmp"));
        QCOMPARE(totals.FilesFound, 1);
        QCOMPARE(totals.TotalAllocated, 4096);
        QCOMPARE(totals.TotalSize, 20);
        QVERIFY(form.mainScreen->scanSummary->text().contains("Total Files 1"));
        QCOMPARE(shell.results().table().rowCount(), 1);
    }

    // A second start brings the window to the front and opens its Run menu,
    // but not in the middle of a removal: only once the run has ended.
    void secondStartDuringARemovalIsAnsweredAfterIt() {
        test::ResultsWindow w;
        const QString root = tree->path();
        for (int i = 0; i < 300; ++i) {
            const QString name = QStringLiteral("f%1.tmp").arg(i);
            test::writeFile(root + '/' + name);
            QVERIFY(w.table().AppendRow(
                ParseFileInfo(root, name, platform().files().stat(root + '/' + name), 4096)));
        }
        w.shell.results().selection().selectAllFromMenu();
        w.platform.messages->answers = {int(Answer::Yes)};
        RemovalCommands& removal = w.shell.removal();
        bool openedDuringTheRun = false;
        connect(w.form.runMenu, &QMenu::aboutToShow, w.form.runMenu,
                [&] { openedDuringTheRun = openedDuringTheRun || removal.running(); });

        w.main().deleteButton->click();
        QVERIFY(removal.running());
        w.shell.activateFromSecondStart();
        QCOMPARE(w.form.menuBar()->activeAction(), nullptr);
        QTRY_COMPARE(w.form.menuBar()->activeAction(), w.form.runMenu->menuAction());
        QVERIFY(!removal.running());
        QVERIFY(!openedDuringTheRun);
        QCOMPARE(w.table().rowCount(), 0);
        QCOMPARE(QDir(root).entryList(QDir::Files), QStringList());
        w.form.runMenu->hide();
    }

    void noSelectionAsksNothing() {
        Window w;
        const QString file = tree->path() + "/a.tmp";
        test::writeFile(file);
        w.list(file);
        w.form.mainScreen->deleteButton->click();
        QTRY_VERIFY(!w.commands->running());
        QCOMPARE(w.fake.messages->texts(),
                 QStringList{"You must first make a selection before using this function."});
        QVERIFY(QFile::exists(file));
        QVERIFY(w.log.lines().isEmpty());
    }

    // The warning comes first; OK leads to the question and the trash.
    void recycleBinSendsToTheTrashAfterTheWarning() {
        Window w;
        const QString file = tree->path() + "/t.tmp";
        test::writeFile(file, QByteArray(10, 'x'));
        w.list(file);
        w.select({1});
        QString text;
        QStringList captions;
        onWarning(
            [&](RecycleBinDialog& d) {
                QVERIFY(w.fake.messages->shown.isEmpty());
                captions << d.windowTitle() << d.answerButtons[0]->text()
                         << d.answerButtons[1]->text() << d.dontShowAgainBox->text();
                QVERIFY(!d.dontShowAgainBox->isChecked());
                d.answerButtons[0]->click();
            },
            &text);
        w.form.mainScreen->trashButton->click();
        QTRY_VERIFY(!w.commands->running());

        QCOMPARE(text, recycleBinWarningText());
        QCOMPARE(captions,
                 (QStringList{"Morvantis", "OK", "Cancel", "Do not show this message again."}));
        QCOMPARE(w.fake.messages->texts(),
                 QStringList{"Are you sure you want to send 't.tmp'  to the Recycle Bin?"});
        QVERIFY(!QFile::exists(file));
        const QString trashed = qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files/t.tmp";
        QVERIFY2(QFile::exists(trashed), qPrintable(trashed));
        QCOMPARE(w.log.lines(),
                 stamped({"Sent to Recycle Bin  " + file + "     Size: 1 KB     Allocated: 4 KB",
                          "Morvantis recovered 4 KB of Allocated disk space.",
                          "Recovered space will not be available until you empty the Recycle Bin.",
                          " "}));
        QCOMPARE(w.results.table().rowCount(), 0);
        QCOMPARE(w.process.gRBMessage, qint16(0));
    }

    // Ticking the box switches the warning off even with Cancel, which itself
    // stops the command; the next time no warning is shown.
    void doNotShowAgainHoldsAfterCancel() {
        Window w;
        w.form.trashWarningAction->setChecked(true);
        const QString file = tree->path() + "/t.tmp";
        test::writeFile(file);
        w.list(file);
        w.select({1});
        onWarning([](RecycleBinDialog& d) {
            QTest::mouseClick(d.dontShowAgainBox, Qt::LeftButton, {},
                              QPoint(5, d.dontShowAgainBox->height() / 2));
            d.answerButtons[1]->click();
        });
        w.form.mainScreen->trashButton->click();
        QTRY_VERIFY(!w.commands->running());
        QVERIFY(w.fake.messages->shown.isEmpty());
        QVERIFY(QFile::exists(file));
        QVERIFY(w.calls.isEmpty());
        QCOMPARE(w.process.gRBMessage, qint16(1));
        QVERIFY(!w.form.trashWarningAction->isChecked());
        QVERIFY(w.flags.SettingsChanged);

        w.fake.messages->answers = {int(Answer::No)};
        w.form.trashAction->trigger();
        QTRY_VERIFY(!w.commands->running());
        QCOMPARE(w.fake.messages->texts(),
                 QStringList{"Are you sure you want to send 't.tmp'  to the Recycle Bin?"});
        QVERIFY(QFile::exists(file));
        QCOMPARE(w.calls, (QStringList{"reconcile", "resizeCells"}));
    }

    // Closing the warning by its frame goes on like OK.
    void warningClosedByItsFrameGoesOn() {
        Window w;
        w.fake.messages->answers = {int(Answer::No)};
        onWarning([](RecycleBinDialog& d) { d.close(); });
        w.form.mainScreen->trashButton->click();
        QTRY_VERIFY(!w.commands->running());
        QCOMPARE(w.fake.messages->texts(),
                 QStringList{"You must first make a selection before using this function."});
    }

    // Without a usable trash "Recycle &Bin" stays hidden, even when a scan
    // shows the result buttons, and "&Delete" takes its place.
    void noTrashHidesTheRecycleBinButton() {
        Window w;
        w.commands->CheckRecycleBinSupport();
        QVERIFY(w.commands->recycleBinSupported());
        QCOMPARE(twips::left(w.form.mainScreen->deleteButton), 6120);

        platform().setRemover(std::make_unique<NoTrashRemover>());
        w.commands->CheckRecycleBinSupport();
        MainScreenTab& main = *w.form.mainScreen;
        main.show();
        main.trashButton->show();
        main.deleteButton->show();
        QVERIFY(main.trashButton->isHidden());
        QVERIFY(!main.deleteButton->isHidden());
        QCOMPARE(twips::left(main.deleteButton), 4560);
        QVERIFY(!w.form.trashAction->isVisible());
    }

    // Clear Log on the window: one question, one line left in the list and file.
    void clearLogLeavesOneLine() {
        Window w;
        w.log.LoadLog();
        w.log.MakeLogEntry("Scan completed.");
        w.log.MakeLogEntry(" ");
        w.fake.messages->answers = {int(Answer::No)};
        w.form.clearLogAction->trigger();
        QCOMPARE(w.form.log->logList->count(), 3);
        w.form.clearLogAction->trigger();
        QCOMPARE(w.fake.messages->texts(),
                 QStringList(2, "Are you sure you want to Clear the Log?"));
        QCOMPARE(listLines(w.form.log->logList), stamped({"Log Cleared"}));
        QCOMPARE(test::readFile(ActivityLog::filePath()), (Stamp + "Log Cleared\r\n").toUtf8());
    }

    // Ctrl+Shift on the Log tab shows the error log as "Help Log", again the
    // activity log as "Log"; the end of the program leaves the log file alone
    // while the error log is shown.
    void ctrlShiftSwitchesToTheErrorLog() {
        test::FakePlatform fake;
        MainWindow form;
        MainShell shell(form);
        // Starting up loads the log and ticks the system's drive, so that the
        // Log tab may come to the front.
        shell.loadWindow({});
        shell.activityLog().MakeLogEntry("Scan completed.");
        const QStringList activity = shell.activityLog().lines();
        test::writeFile(
            fake.pathInProgramDir("errorlg.txt"),
            "\" \"\r\n\"Unexpected error #53 occurred.\"\r\nGetDataBase,Form1_Load\r\n");
        QListWidget* list = form.log->logList;
        QTabBar* bar = form.tabs->tabBar();
        form.tabs->setCurrentIndex(MainWindow::Log);
        // The modifiers as the window system gives them: those held before the
        // key, to which Qt adds a modifier key itself.
        const auto press = [bar](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            QKeyEvent event(QEvent::KeyPress, key, modifiers);
            QApplication::sendEvent(bar, &event);
        };

        press(Qt::Key_Shift, Qt::NoModifier);
        press(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(listLines(list), activity);
        QCOMPARE(form.tabs->tabText(MainWindow::Log), QStringLiteral("Lo&g"));

        press(Qt::Key_Control, Qt::ShiftModifier);
        QVERIFY(shell.logView().errorLogShown());
        QCOMPARE(form.tabs->tabText(MainWindow::Log), QStringLiteral("Help Log"));
        QCOMPARE(listLines(list),
                 (QStringList{" ", "Unexpected error #53 occurred.", "GetDataBase", "Form1_Load"}));

        // New entries still reach the list and the file.
        shell.activityLog().MakeLogEntry("Log Cleared");
        QCOMPARE(list->item(list->count() - 1)->text(), Stamp + "Log Cleared");
        const QByteArray onDisk = test::readFile(ActivityLog::filePath()) + "written elsewhere\r\n";
        test::writeFile(ActivityLog::filePath(), onDisk);
        shell.unloadWindow();
        QCOMPARE(test::readFile(ActivityLog::filePath()), onDisk);

        press(Qt::Key_P, Qt::ShiftModifier | Qt::ControlModifier);
        QVERIFY(!shell.logView().errorLogShown());
        QCOMPARE(form.tabs->tabText(MainWindow::Log), QStringLiteral("Log"));
        QCOMPARE(listLines(list),
                 activity + stamped({"Log Cleared"}) + QStringList{"written elsewhere"});
    }

    // Export writes the log and hands its path to the viewer as one argument.
    void exportOpensTheLogInTheViewer() {
        Window w;
        w.fake.environment->programDirValue = tree->path() + "/program dir/";
        QVERIFY(QDir().mkpath(w.fake.environment->programDirValue));
        const QString record = tree->path() + "/argv.txt";
        const QString script = tree->path() + "/viewer.sh";
        test::writeFile(script, ("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + record +
                                 ".part' && mv '" + record + ".part' '" + record + "'\n")
                                    .toUtf8());
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        test::ScopedEnv viewer("MORVANTIS_VIEWER", QFile::encodeName(script));

        w.log.LoadLog();
        w.log.MakeLogEntry("Scan completed.");
        w.form.exportLogAction->trigger();
        QTRY_VERIFY(QFile::exists(record));
        QCOMPARE(test::readFile(record), "1\n" + QFile::encodeName(ActivityLog::filePath()) + "\n");
        QVERIFY(w.fake.messages->shown.isEmpty());
        QVERIFY(test::readFile(ActivityLog::filePath()).endsWith("Scan completed.\r\n"));
    }

    void exportWithoutViewerSaysSo() {
        Window w;
        test::ScopedEnv viewer("MORVANTIS_VIEWER", QFile::encodeName(tree->path() + "/none"));
        w.form.exportLogAction->trigger();
        QCOMPARE(w.fake.messages->texts(),
                 QStringList{"Morvantis is unable to locate the default viewer."});
        QCOMPARE(w.fake.messages->shown[0].icon, Icon::Critical);
    }

  private:
    std::unique_ptr<QTemporaryDir> tree;
};

QTEST_MAIN(RemovalWindowTest)
#include "tst_removalwindow.moc"
