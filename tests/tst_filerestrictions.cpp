// SPDX-License-Identifier: GPL-3.0-or-later

#include <signal.h>
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <algorithm>

#include "core/editors/UserExtensionsFile.h"
#include "core/platform/MessageService.h"
#include "core/shell/ConfigFile.h"
#include "core/shell/SettingsModel.h"
#include "support/FakePlatform.h"
#include "ui/editors/FileRestrictionsEditor.h"
#include "ui/forms/FileRestrictionsDialog.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/Twips.h"
#include "ui/shell/MainShell.h"

using namespace mv;

namespace {

// Drives the File Restrictions dialog through real key and mouse events and checks the list, the
// settings held in memory, the settings file and the boxes shown. Program sets up a fake platform,
// a main window with its handlers and a fresh settings file; its helpers open the dialog, type an
// entry or click one. An edit changes the list and raises a flag for the whole run, and closing
// then asks whether to save. The later tests call the section writer without a window, to look at
// what it copies and what a failure leaves behind.
const QString kEmpty =
    QStringLiteral("You must first enter a valid pattern before using this function.");
const QString kBadExtension = QStringLiteral("You have entered an invalid extension.");
const QString kNoSelection =
    QStringLiteral("You must first make a selection before using this function.");
// Asked on closing, once the list was edited. The two texts above it and the one for a bad
// extension are critical messages or plain refusals that leave the dialog open.
const QString kSaveQuestion = QStringLiteral("Do you want to Save changes?");

QStringList sortedIgnoringCase(QStringList list) {
    // A stable sort keeps entries that differ in case alone in the order they came in, so the
    // expected lists come out the same each time.
    std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return list;
}

// The default extensions in the dialog's order: the documented 32, then the
// Linux ones.
const QStringList kSortedDefaults = sortedIgnoringCase(defaultExtensionList());

// Reads the list from top to bottom, so comparing the result checks the order as well as the
// content.
QStringList entries(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Builds the bytes of a settings file: each text in quotes on a line of its own, ended by CR LF.
// An empty list gives no bytes.
QByteArray quoted(const QStringList& texts) {
    QByteArray bytes;
    for (const QString& t : texts)
        bytes += '"' + t.toUtf8() + "\"\r\n";
    return bytes;
}

// A file that cannot be opened reads as empty, the same as one with nothing in it.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Everything of a settings file before its "[UserExtentions]" line.
QByteArray beforeSection(const QByteArray& file) {
    // The quotes and the line end are part of the search, so a header in other case or a longer
    // line does not match. Without a header the whole file counts as standing before it.
    const qsizetype at = file.indexOf("\"[UserExtentions]\"\r\n");
    return at < 0 ? file : file.left(at);
}

// Makes writes fail midway while it lives, by lowering the largest file size the process may
// write. SIGXFSZ is ignored first, since its default action ends the process; once ignored, a
// write past the limit returns an error instead. The signal stays ignored afterwards.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Starts from the saved values, so the hard limit stays as it was and the soft one can be
        // raised to its old value without special rights.
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limit at the end of the block, before the test goes on to read files or write
    // new ones.
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }

  private:
    rlimit saved_{};
};

// The main window with its handlers, and the settings file of a fresh start.
struct Program {
    explicit Program(const QString& userExtensions = defaultExtensionString()) {
        // Saving rewrites an existing settings file and does not create one, so the file has to be
        // there before a dialog is closed with Yes.
        CreateSettingsFile();
        // The extensions go in after the handlers exist and before a dialog is opened, as the
        // dialog fills its list from them.
        shell.settings().setUserExtensions(userExtensions);
        shell.settings().setDefaultExtensions(defaultExtensionString());
        form.show();
        // Focus and key events need an active window, so the tests wait for it.
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

    // Reads the values the program works with at this moment, apart from what the file holds.
    const AppSettings& process() { return shell.settings().values(); }
    // Whether the list was edited in this program run.
    bool edited() { return shell.settings().flags().RestrictionsEdited; }

    // Options > "&Advanced".
    FileRestrictionsDialog* open() {
        // Opens the dialog the way a user does. It is then found as a child of the main window.
        form.advancedAction->trigger();
        auto* dialog = form.findChild<FileRestrictionsDialog*>();
        // Null is returned when no dialog appeared or it did not become active in time, so callers
        // can check the pointer before they use it.
        if (!dialog || !QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }))
            return nullptr;
        // Gives each test the same starting point for the keyboard.
        dialog->entryBox->setFocus();
        return dialog;
    }

    // Clears the box first, since a successful add or a removal leaves text in it, and sends the
    // entry with Return.
    void type(FileRestrictionsDialog* d, const QString& text) {
        d->entryBox->clear();
        QTest::keyClicks(d->entryBox, text);
        QTest::keyClick(d->entryBox, Qt::Key_Return);
    }

    void clickEntry(FileRestrictionsDialog* d, const QString& text) {
        const QList<QListWidgetItem*> found = d->itemList->findItems(text, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        // The row's rectangle is given in viewport coordinates, so a row outside the visible part
        // must be scrolled in before a click can reach it.
        d->itemList->scrollToItem(found.first());
        QTest::mouseClick(d->itemList->viewport(), Qt::LeftButton, {},
                          d->itemList->visualItemRect(found.first()).center());
    }

    // Declared first, so the fake platform is in place before the window and its handlers are
    // built and outlives both of them.
    test::FakePlatform p;
    MainWindow form;
    MainShell shell{form};
};

}  // namespace

// Each test makes its own Program or its own FakePlatform, so neither settings nor the edited flag
// carry over from one to the next. Tests that need the window use the first, tests of the file
// writer alone the second.
class FileRestrictionsTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs before every test and data row. Form sizes are given in twips, and a fixed 15 per pixel
    // makes them independent of the screen.
    void init() { twips::overridePerPixel(15); }

    void opensFromTheOptionsMenu() {
        // Unsorted and in mixed case, so the order and the spelling shown in the list can be told
        // apart from the stored string.
        Program program(QStringLiteral(".sys.COM.exe"));
        FileRestrictionsDialog* d = program.open();
        QVERIFY(d);
        QVERIFY(d->isVisible());
        QCOMPARE(d->windowModality(), Qt::ApplicationModal);
        QCOMPARE(d->windowTitle(), QStringLiteral("File Restrictions"));
        QCOMPARE(d->editorFrame->title(), QStringLiteral("File Extension Restrictions"));
        // 345 by 169 pixels. Equal minimum and maximum sizes below mean that the window cannot be
        // resized.
        QCOMPARE(d->size(), QSize(5175 / 15, 2535 / 15));
        QCOMPARE(d->minimumSize(), d->maximumSize());
        QVERIFY(
            !(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        const QPoint centre = d->screen()->geometry().center();
        // Centred before it was shown, when its frame was not known yet.
        QVERIFY((d->frameGeometry().center() - centre).manhattanLength() <= 8);
        // Looks the widgets up by object name; a missing one is named in the failure text.
        for (const char* name : {"Frame2", "Command3", "Label6(0)", "Text2", "AddNewPattern",
                                 "DeletePattern", "Label4", "List2", "ToolBoxTips"})
            QVERIFY2(d->findChild<QWidget*>(QString::fromLatin1(name)), name);
        QCOMPARE(d->restoreDefaultsButton->text(), QStringLiteral("Restore Default Extensions"));
        QCOMPARE(d->removeButton->text(), QStringLiteral("&Remove"));
        QVERIFY(!d->tipBox->isVisible());
        QCOMPARE(d->tipBox->palette().color(QPalette::Window), QColor(Qt::white));

        // Sorted ignoring case; the stored string keeps the end marker it gained.
        QCOMPARE(entries(d->itemList), (QStringList{".COM", ".exe", ".sys"}));
        // Opening sorts the list on screen but leaves the stored order alone.
        QCOMPARE(program.process().UserExtensions, QStringLiteral(".sys.COM.exe."));
        QVERIFY(d->entryBox->text().isEmpty());
        QVERIFY(program.p.messages->shown.isEmpty());
    }

    void add_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("message");
        // Most rows type the text and press Enter and expect no message; the last two parameters
        // are for the others.
        auto row = [](const char* name, const char* typed, const char* added,
                      const QString& message = {}, bool byButton = false) {
            QTest::newRow(name) << QString::fromUtf8(typed) << byButton << QString::fromUtf8(added)
                                << message;
        };
        row("no dot", "exe", "", kBadExtension);
        row("too long", ".htmlx", "", kBadExtension);
        row("dot inside", "a.b", "", kBadExtension);
        row("every file", "*.*", "", kBadExtension);
        // Four characters after the dot are the longest that passes; ".htmlx" above has five. At
        // least one is needed, and the dot must come first, which rules out "a.b".
        row("four characters", ".html", ".html");
        row("one character", ".c", ".c");
        row("blanks trimmed", "  .bak ", ".bak");
        row("bracket", ".a[b", "", kBadExtension);
        row("quote", ".a\"b", "", kBadExtension);
        // The same empty box gives a message when the button is clicked and nothing at all on
        // Enter.
        row("empty by the button", "", "", kEmpty, true);
        row("Enter in an empty box", "", "");
    }
    void add() {
        QFETCH(QString, typed);
        QFETCH(bool, byButton);
        QFETCH(QString, added);
        QFETCH(QString, message);
        Program program;
        FileRestrictionsDialog* d = program.open();
        QVERIFY(d);
        // This way does not go through type(), because that would send the entry with Return
        // before the button is used.
        if (byButton) {
            QTest::keyClicks(d->entryBox, typed);
            QTest::mouseClick(d->addButton, Qt::LeftButton);
        } else {
            program.type(d, typed);
        }
        // A refused entry must leave the list exactly at the defaults, so the new one is added to
        // the expected list only when the row names it.
        QStringList expected = kSortedDefaults;
        if (!added.isEmpty())
            expected << added;
        QCOMPARE(entries(d->itemList), sortedIgnoringCase(expected));
        QCOMPARE(program.p.messages->texts(),
                 message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(program.p.messages->shown.first().icon, Icon::Critical);
        // A refused entry must not raise the flag, or closing would ask about saving without a
        // reason.
        QCOMPARE(program.edited(), !added.isEmpty());
        // Enter belongs to the entry box here and must not close the dialog.
        QVERIFY(d->isVisible());
        if (!added.isEmpty()) {
            // The box keeps the text as typed, with its blanks: "  .bak " stays there although
            // ".bak" went into the list.
            QCOMPARE(d->entryBox->text(), typed);
            QCOMPARE(QApplication::focusWidget(), d->entryBox);
        }
    }

    void duplicateIsSelectedAndScrolledToTheTop() {
        Program program;
        FileRestrictionsDialog* d = program.open();
        // Matches the default ".exe", as entries are compared ignoring case. No message comes up
        // and nothing counts as edited.
        program.type(d, QStringLiteral(".EXE"));
        QCOMPARE(entries(d->itemList), kSortedDefaults);
        QVERIFY(program.p.messages->shown.isEmpty());
        QVERIFY(!program.edited());
        const int exe = int(kSortedDefaults.indexOf(QStringLiteral(".exe")));
        QCOMPARE(d->itemList->selectedItems(), {d->itemList->item(exe)});
        // The point just inside the top left corner belongs to the first visible row, which shows
        // that the list scrolled and did not just select.
        QCOMPARE(d->itemList->indexAt(QPoint(2, 2)).row(), exe);
    }

    void removeButtonAndDeleteKey() {
        Program program;
        FileRestrictionsDialog* d = program.open();
        // No row is selected after opening, so the button has nothing to remove.
        QTest::mouseClick(d->removeButton, Qt::LeftButton);
        QCOMPARE(program.p.messages->texts(), QStringList{kNoSelection});
        QVERIFY(!program.edited());
        // Emptied so that the check at the end covers the removals alone.
        program.p.messages->shown.clear();

        program.clickEntry(d, QStringLiteral(".com"));
        QTest::mouseClick(d->removeButton, Qt::LeftButton);
        QCOMPARE(d->entryBox->text(), QStringLiteral(".com"));
        // The removed text goes back to the entry box fully selected: Enter would add it again,
        // and typing replaces it.
        QCOMPARE(d->entryBox->selectedText(), QStringLiteral(".com"));
        QCOMPARE(QApplication::focusWidget(), d->entryBox);
        QVERIFY(!entries(d->itemList).contains(QStringLiteral(".com")));
        QVERIFY(program.edited());

        program.clickEntry(d, QStringLiteral(".dll"));
        // The Delete key in the list takes the same way as the button, including the text in the
        // entry box.
        QTest::keyClick(d->itemList, Qt::Key_Delete);
        QCOMPARE(d->entryBox->text(), QStringLiteral(".dll"));
        QCOMPARE(d->itemList->count(), kSortedDefaults.size() - 2);
        QVERIFY(program.p.messages->shown.isEmpty());
    }

    void restoreDropsWhatTheDefaultsHold() {
        Program program;
        FileRestrictionsDialog* d = program.open();
        // Takes two defaults out, so that restoring has something to bring back.
        for (const char* gone : {".sys", ".exe"}) {
            program.clickEntry(d, QString::fromLatin1(gone));
            QTest::mouseClick(d->removeButton, Qt::LeftButton);
        }
        program.type(d, QStringLiteral(".bak"));
        // ".sy" is no default itself but the beginning of ".sys". It is accepted as an entry of
        // its own and yet has to be gone after restoring, while ".bak" stays.
        program.type(d, QStringLiteral(".sy"));
        QVERIFY(entries(d->itemList).contains(QStringLiteral(".sy")));
        QTest::mouseClick(d->restoreDefaultsButton, Qt::LeftButton);
        QCOMPARE(entries(d->itemList), sortedIgnoringCase(kSortedDefaults + QStringList{".bak"}));
        // The default string also gains a dot as end marker when it is used.
        QCOMPARE(program.process().DefaultExtensions, defaultExtensionString() + '.');
        QVERIFY(program.p.messages->shown.isEmpty());
    }

    void restoreWithAnEmptyDefaultStringPutsTheBuiltInDefaultsBack() {
        Program program(QStringLiteral(".bak"));
        // Leaves the settings without any default string, so restoring has to fall back on the
        // built-in list.
        program.shell.settings().setDefaultExtensions({});
        FileRestrictionsDialog* d = program.open();
        QTest::mouseClick(d->restoreDefaultsButton, Qt::LeftButton);
        QCOMPARE(entries(d->itemList), sortedIgnoringCase(kSortedDefaults + QStringList{".bak"}));
        // Restoring changes the list and therefore counts as an edit.
        QVERIFY(program.edited());
    }

    void closingAsksOnceTheListWasEditedInThisRun() {
        Program program;
        // Kept to show later that answering No left the file alone.
        const QByteArray stored = readAll(configFilePath());

        // A QPointer turns null when the dialog is deleted. That happens some time after close(),
        // hence the waiting checks below.
        QPointer<FileRestrictionsDialog> d = program.open();
        d->close();
        QTRY_VERIFY(d.isNull());
        QVERIFY(program.p.messages->shown.isEmpty());

        d = program.open();
        program.type(d, QStringLiteral(".bak"));
        // The answer has to be queued before closing, because the question is asked inside
        // close().
        program.p.messages->answers = {Answer::Cancel};
        d->close();
        // Cancel stops the closing: the dialog must still exist and be visible.
        QVERIFY(d && d->isVisible());
        QCOMPARE(program.p.messages->texts(), QStringList{kSaveQuestion});
        QCOMPARE(program.p.messages->shown.first().buttons, Buttons::YesNoCancel);
        QCOMPARE(program.p.messages->shown.first().icon, Icon::Exclamation);

        program.p.messages->answers = {Answer::No};
        // Escape leads to the same question as closing the window. With No, neither the settings
        // in memory nor the file take over ".bak".
        QTest::keyClick(d->entryBox, Qt::Key_Escape);
        QTRY_VERIFY(d.isNull());
        QCOMPARE(program.process().UserExtensions, defaultExtensionString() + '.');
        QCOMPARE(readAll(configFilePath()), stored);

        // Opened again and closed without an edit: still asked.
        program.p.messages->shown.clear();
        program.p.messages->answers = {Answer::Yes};
        d = program.open();
        // The discarded ".bak" is gone from the list, yet the edited flag lasts for the whole run
        // and brings the question up again.
        QCOMPARE(entries(d->itemList), kSortedDefaults);
        d->close();
        QTRY_VERIFY(d.isNull());
        QCOMPARE(program.p.messages->texts(), QStringList{kSaveQuestion});
        // Yes stores the entries in the order of the list, joined without an end marker.
        QCOMPARE(program.process().UserExtensions, kSortedDefaults.join(QString()));
    }

    void savingRewritesOnlyTheLastSection() {
        Program program;
        // A file as the settings writer leaves it, with a non-default pattern
        // list and drives before the section.
        QStringList lines = savedConfigLines([] {
            AppSettings s;
            s.PatternList = QStringList{"*.bak", "~*.*"};
            s.DriveList = QStringList{"/", "/home"};
            s.DefaultExtensions = defaultExtensionString();
            s.UserExtensions = defaultExtensionString();
            return s;
        }());
        writeAll(configFilePath(), quoted(lines));
        // Owner access alone, so a save that puts a new file in place with default rights would be
        // noticed.
        QFile::setPermissions(configFilePath(), QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray before = readAll(configFilePath());

        FileRestrictionsDialog* d = program.open();
        // Typed in capitals, to check that the file and the settings keep the spelling of the
        // entry.
        program.type(d, QStringLiteral(".BAK"));
        program.clickEntry(d, QStringLiteral(".com"));
        QTest::mouseClick(d->removeButton, Qt::LeftButton);
        program.p.messages->answers = {Answer::Yes};
        d->close();

        QStringList section = kSortedDefaults;
        section.removeAll(QStringLiteral(".com"));
        section = sortedIgnoringCase(section << QStringLiteral(".BAK"));
        const QByteArray after = readAll(configFilePath());
        // Everything ahead of the header must come through byte for byte, patterns and drives
        // included.
        QCOMPARE(beforeSection(after), beforeSection(before));
        // From the header to the end there must be nothing but the new entries, so no old line may
        // be left over.
        QCOMPARE(after.mid(beforeSection(after).size()),
                 quoted(QStringList{"[UserExtentions]"} + section));
        QCOMPARE(program.process().UserExtensions, section.join(QString()));
        QVERIFY(!QFile::exists(temporaryFilePath()));
        // For a file owned by the current user Qt reports the user bits along with the owner bits,
        // so both belong in the expected value.
        QCOMPARE(QFile::permissions(configFilePath()),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QCOMPARE(program.p.messages->texts(), QStringList{kSaveQuestion});
    }

    void savingAnEmptyListEndsTheFileWithTheHeader() {
        Program program(QStringLiteral(".bak.old"));
        FileRestrictionsDialog* d = program.open();
        // Takes out the top entry until none is left. Each round clicks it anew, since Delete
        // works on the selected row.
        while (d->itemList->count() > 0) {
            program.clickEntry(d, d->itemList->item(0)->text());
            QTest::keyClick(d->itemList, Qt::Key_Delete);
        }
        program.p.messages->answers = {Answer::Yes};
        d->close();
        // Nothing follows the header, and the lines before it are still those of the fresh
        // settings file.
        QVERIFY(
            readAll(configFilePath()).endsWith(".kdbx\"\r\n\"[]\"\r\n\"[UserExtentions]\"\r\n"));
        // An empty list is stored as an empty string, without a lone dot.
        QVERIFY(program.process().UserExtensions.isEmpty());
    }

    // The section writer on the file alone: what it copies, and what a failure
    // leaves behind.
    void sectionWriterCopiesFieldByField() {
        test::FakePlatform p;
        writeAll(configFilePath(),
                 "\"[OneSettings]\"\r\nTips = True,x\r\n\"[DriveList]\"\r\n"
                 "\"[userextentions]\"\r\n\".a\"\r\n\"[UserExtentions]\"\r\n"
                 "\".old\"\r\n\"after\"\r\n");
        // The header in lower case and its entry are copied like other lines. The section starts
        // at the exact header, and everything after it, "after" included, gives way to the new
        // entries.
        SaveUserExtensionsToFile({".bak", ".tmp"});
        // An unquoted line with a comma comes out as two quoted lines; the header
        // is found in its exact case only.
        QCOMPARE(readAll(configFilePath()),
                 quoted({"[OneSettings]", "Tips = True", "x", "[DriveList]", "[userextentions]",
                         ".a", "[UserExtentions]", ".bak", ".tmp"}));

        // With no header in the file, the copy is followed by a new header and the entries.
        writeAll(configFilePath(), quoted({"[OneSettings]", "Tips = True"}));
        SaveUserExtensionsToFile({".bak"});
        QCOMPARE(readAll(configFilePath()),
                 quoted({"[OneSettings]", "Tips = True", "[UserExtentions]", ".bak"}));
        QVERIFY(p.messages->shown.isEmpty());
    }

    // A Temp.tmp that the save did not make (the user's own file, or a link)
    // is left as it is: the save writes through a name of its own then.
    void temporaryFileNotOursIsLeftAlone_data() {
        QTest::addColumn<bool>("asLink");
        QTest::newRow("a file") << false;
        QTest::newRow("a link") << true;
    }
    void temporaryFileNotOursIsLeftAlone() {
        QFETCH(bool, asLink);
        test::FakePlatform p;
        const QString victim = p.pathInProgramDir(QStringLiteral("victim.txt"));
        writeAll(victim, "keep me");
        // Writing through the link would change the victim file, which is how the test would
        // notice it.
        if (asLink)
            QVERIFY(QFile::link(victim, temporaryFilePath()));
        else
            writeAll(temporaryFilePath(), "the user's own");
        writeAll(configFilePath(), quoted({"[OneSettings]", "[UserExtentions]", ".old"}));
        SaveUserExtensionsToFile({".bak"});
        QCOMPARE(readAll(configFilePath()), quoted({"[OneSettings]", "[UserExtentions]", ".bak"}));
        QCOMPARE(readAll(victim), QByteArray("keep me"));
        // The link must still be a link, neither replaced by a plain file nor removed.
        QCOMPARE(QFileInfo(temporaryFilePath()).isSymLink(), asLink);
        if (!asLink)
            QCOMPARE(readAll(temporaryFilePath()), QByteArray("the user's own"));
        // The settings file, the victim and the Temp.tmp from before make three; a link to a file
        // counts as one. A fourth would be the save's own temporary file left behind.
        QCOMPARE(QDir(p.programDir()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
                 3);
        QVERIFY(p.messages->shown.isEmpty());
    }

    void failureLeavesTheSettingsFileUntouched() {
        test::FakePlatform p;
        QStringList lines = freshConfigLines();
        // Written before the limit applies, and longer than the 512 bytes allowed below, so the
        // copy breaks off partway.
        writeAll(configFilePath(), quoted(lines));
        const QByteArray stored = readAll(configFilePath());
        {
            // Room for part of the copy only.
            FileSizeLimit limit(512);
            SaveUserExtensionsToFile({".bak"});
        }
        // The new content goes to a temporary file first and takes the place of the settings file
        // once it is complete. A failure on the way therefore costs the copy and leaves the
        // original.
        QCOMPARE(readAll(configFilePath()), stored);
        // The part already written is cleaned up as well.
        QVERIFY(!QFile::exists(temporaryFilePath()));
        QCOMPARE(p.messages->shown.size(), 1);
        // The number is left open, since the test is about the report itself and not about which
        // code a full file gives.
        QVERIFY(p.messages->texts().first().startsWith(QStringLiteral("Unexpected error #")));
    }

    void missingSettingsFileIsReportedAndNotCreated() {
        test::FakePlatform p;
        // There is no settings file in the program directory yet, so there is nothing to copy.
        // Writing the section on its own would leave a file without the other settings.
        SaveUserExtensionsToFile({".bak"});
        QVERIFY(!QFile::exists(configFilePath()));
        QVERIFY(!QFile::exists(temporaryFilePath()));
        QCOMPARE(p.messages->shown.size(), 1);
        QVERIFY(p.messages->texts().first().startsWith(
            QStringLiteral("Unexpected error # 53 occurred.")));
    }
};

// Unlike the other two test programs this one needs a QApplication, since it creates widgets and
// sends them events.
QTEST_MAIN(FileRestrictionsTest)
#include "tst_filerestrictions.moc"
