// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "core/platform/MessageService.h"
#include "core/shell/AppSettings.h"
#include "core/shell/ConfigFile.h"
#include "core/shell/SettingsModel.h"
#include "support/FakePlatform.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/PatternsTab.h"
#include "ui/forms/Twips.h"
#include "ui/results/ResultsView.h"
#include "ui/shell/MainShell.h"

using namespace mv;

namespace {

const QString kEmpty =
    QStringLiteral("You must first enter a valid pattern before using this function.");
const QString kBadExtension = QStringLiteral("You have entered an invalid extension.");
const QString kRestricted = QStringLiteral("This file extension is restricted.");
const QString kInvalid = QStringLiteral("This Search Pattern is invalid.");
const QString kNoSelection =
    QStringLiteral("You must first make a selection before using this function.");
const QString kNoPatterns =
    QStringLiteral("There are no search patterns in the File Patterns screen.");

QStringList entries(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The main window with its handlers attached, shown, one drive ticked and the
// given patterns listed.
struct Window {
    explicit Window(const QStringList& patterns) {
        shell.settings().setUserExtensions(QStringLiteral(".sys.com.exe.dll.so.swp"));
        form.patterns->addDriveBox(QStringLiteral("/"))->setChecked(true);
        tab.itemList->addItems(patterns);
        form.show();
        form.tabs->setCurrentIndex(MainWindow::FilePatterns);
        QVERIFY(QTest::qWaitFor([this] { return form.isActiveWindow(); }));
        // The tab's controls take clicks once its enabling has run.
        QVERIFY(QTest::qWaitFor([this] { return shell.resultsView().layout().tabEnablingDone(); }));
        p.messages->shown.clear();
        flags() = {};
    }

    SettingsFlags& flags() { return shell.settings().flags(); }

    // Clicks the list entry so that it is selected, as the user does.
    void clickEntry(int row) {
        QListWidgetItem* item = tab.itemList->item(row);
        tab.itemList->scrollToItem(item);
        QTest::mouseClick(tab.itemList->viewport(), Qt::LeftButton, {},
                          tab.itemList->visualItemRect(item).center());
    }

    test::FakePlatform p;
    MainWindow form;
    MainShell shell{form};
    PatternsTab& tab = *form.patterns;
};

}  // namespace

class PatternsEditorTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { twips::overridePerPixel(15); }

    // Typed into the entry box and added with Enter (or pasted and added with
    // the button): what the list gains, and the one message shown.
    void add_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<bool>("restrictionsOn");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("message");
        auto row = [](const char* name, const char* typed, const char* added,
                      const QString& message = {}, bool restrictionsOn = true,
                      bool pasted = false) {
            QTest::newRow(name) << QString::fromUtf8(typed) << pasted << restrictionsOn
                                << QString::fromUtf8(added) << message;
        };
        // Linux names: each means what it says.
        row("editor backups", "*~", "*~");
        row("Emacs autosave", "#*#", "#*#");
        row("Vim swap, several dots", ".*.swp", ".*.swp", {}, false);
        row("LibreOffice lock", ".~lock.*#", ".~lock.*#");
        row("core dumps", "core.*", "core.*");
        row("the name core", "core", "core");
        row("long extension", "*.crdownload", "*.crdownload");
        row("leading dot", ".DS_Store", ".DS_Store");
        row("begins with .nfs", ".nfs*", ".nfs*");
        row("FUSE leftovers", ".fuse_hidden*", ".fuse_hidden*");
        row("log and its rotations", "npm-debug.log*", "npm-debug.log*");
        row("autosave", "*.autosave", "*.autosave");
        row("star after the dot", "tmp.*", "tmp.*");
        row("text before the extension", "*abc.txt", "*abc.txt");
        row("inner second star", "*.a*b", "*.a*b");
        row("tilde star", "~*.*", "~*.*");
        row("tilde extension", "*.~*", "*.~*");
        row("question marks", "*.?$$", "*.?$$");
        row("dollar, blank, hash, dash", "~$my report #1-a.docx", "~$my report #1-a.docx");
        row("brackets and semicolon", "[Conflict] a;b:c|d\\e*", "[Conflict] a;b:c|d\\e*");
        row("accented letters, pasted", "caf\xc3\xa9*.tmp", "caf\xc3\xa9*.tmp", {}, true, true);
        row("blanks trimmed", "  *.bak  ", "*.bak");
        // Refused.
        row("empty", "", "", kEmpty);
        row("blanks only", "   ", "", kEmpty);
        row("every file", "*.*", "", kBadExtension);
        row("star", "*", "", kBadExtension);
        row("no extension, every name", "*.", "", kBadExtension);
        row("any name", "?*", "", kBadExtension);
        row("dots and wildcards", ".*", "", kBadExtension);
        row("slash, pasted", "tmp/*.tmp", "", kBadExtension, true, true);
        row("a quote", "*.a\"b", "", kBadExtension);
        row("control character, pasted", "a\tb*", "", kBadExtension, true, true);
        row("ends the list when read", "[Reserved]", "", kBadExtension, true, true);
        row("trailing dot", "core.", "", kInvalid);
        row("restricted", "*.exe", "", kRestricted);
        row("restricted, any case", "*.DLL", "", kRestricted);
        row("restricted inner extension", "libfoo.so.*", "", kRestricted);
        row("restricted after a leading dot", ".*.swp", "", kRestricted);
        row("restrictions off", "*.exe", "*.exe", {}, false);
        row("CONFIG.TMP", "CONFIG.TMP", "", kRestricted);
        row("CONFIG.TMP, restrictions off", "config.tmp", "", kRestricted, false);
    }
    void add() {
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(bool, restrictionsOn);
        QFETCH(QString, added);
        QFETCH(QString, message);
        Window w({QStringLiteral("*.old")});
        w.form.fileRestrictionsAction->setChecked(restrictionsOn);
        w.tab.entryBox->setFocus();
        if (pasted) {
            w.tab.entryBox->insert(typed);
            QTest::mouseClick(w.tab.addButton, Qt::LeftButton);
        } else {
            QTest::keyClicks(w.tab.entryBox, typed);
            QTest::keyClick(w.tab.entryBox, Qt::Key_Return);
        }

        QStringList expected{QStringLiteral("*.old")};
        if (!added.isEmpty())
            expected << added;
        QCOMPARE(entries(w.tab.itemList), expected);
        QCOMPARE(w.p.messages->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(w.p.messages->shown.first().icon, Icon::Critical);
            QCOMPARE(w.p.messages->shown.first().buttons, Buttons::Ok);
        }
        QCOMPARE(w.flags().SettingsChanged, !added.isEmpty());
        if (!added.isEmpty() || message == kEmpty)
            QCOMPARE(QApplication::focusWidget(), w.tab.entryBox);
        if (!added.isEmpty()) {
            // The text as typed, all selected, so that the next key replaces it.
            QCOMPARE(w.tab.entryBox->text(), typed);
            QCOMPARE(w.tab.entryBox->selectedText(), typed);
            // Saved and read back: the same bytes in the file, the same pattern
            // in the list.
            SaveDataBase(w.shell.settings().values(), w.flags());
            QFile file(configFilePath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.readAll().contains("\r\n\"" + added.toUtf8() + "\"\r\n"));
            SettingsModel loaded;
            GetDataBase(loaded);
            QCOMPARE(loaded.values().PatternList, expected);
            QVERIFY(w.p.messages->shown.isEmpty());
        }
    }

    void duplicateIsSelectedAndScrolledToTheTop() {
        QStringList patterns;
        for (int i = 0; i < 40; ++i)
            patterns << QStringLiteral("*.p%1").arg(i, 2, 10, QLatin1Char('0'));
        Window w(patterns);
        w.tab.entryBox->setFocus();
        QTest::keyClicks(w.tab.entryBox, QStringLiteral("*.P17"));
        QTest::keyClick(w.tab.entryBox, Qt::Key_Return);

        QCOMPARE(entries(w.tab.itemList), patterns);
        QVERIFY(w.p.messages->shown.isEmpty());
        QVERIFY(!w.flags().SettingsChanged);
        QCOMPARE(w.tab.itemList->selectedItems(), {w.tab.itemList->item(17)});
        QCOMPARE(w.tab.itemList->indexAt(QPoint(2, 2)).row(), 17);
    }

    // What the entry box holds after the keys, from a start text with a
    // selection (start, length; length 0 = none).
    void typing_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("result");
        QTest::newRow("dots kept") << "" << 0 << 0 << ".*.a.b"
                                   << ".*.a.b";
        QTest::newRow("only the slash dropped") << "" << 0 << 0 << "a:b;c\\d/e[f]g|h~#$ -"
                                                << "a:b;c\\de[f]g|h~#$ -";
        QTest::newRow("a selection starts a new entry") << "*.bak" << 1 << 2 << "x"
                                                        << "x";
        QTest::newRow("after the erase a dot is allowed") << "*.bak" << 4 << 1 << "."
                                                          << ".";
        QTest::newRow("no selection appends") << "*.ba" << 0 << 0 << "k"
                                              << "*.bak";
    }
    void typing() {
        QFETCH(QString, start);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, keys);
        QFETCH(QString, result);
        Window w({});
        w.tab.entryBox->setFocus();
        w.tab.entryBox->setText(start);
        if (selLength > 0)
            w.tab.entryBox->setSelection(selStart, selLength);
        QTest::keyClicks(w.tab.entryBox, keys);
        QCOMPARE(w.tab.entryBox->text(), result);
    }

    void removeButtonAndListKeys() {
        Window w({QStringLiteral("*.tmp"), QStringLiteral("*.bak"), QStringLiteral("*.old"),
                  QStringLiteral("*.chk")});

        QTest::mouseClick(w.tab.removeButton, Qt::LeftButton);
        QCOMPARE(w.p.messages->texts(), QStringList{kNoSelection});
        QCOMPARE(w.tab.itemList->count(), 4);
        QVERIFY(!w.flags().SettingsChanged);
        w.p.messages->shown.clear();

        w.clickEntry(1);
        QTest::mouseClick(w.tab.removeButton, Qt::LeftButton);
        QCOMPARE(entries(w.tab.itemList), (QStringList{"*.tmp", "*.old", "*.chk"}));
        QCOMPARE(w.tab.entryBox->text(), QStringLiteral("*.bak"));
        QCOMPARE(w.tab.entryBox->selectedText(), QStringLiteral("*.bak"));
        QCOMPARE(QApplication::focusWidget(), w.tab.entryBox);
        QVERIFY(w.tab.itemList->selectedItems().isEmpty());
        QVERIFY(w.flags().SettingsChanged);

        w.clickEntry(2);
        QTest::keyClick(w.tab.itemList, Qt::Key_Delete);
        QCOMPARE(entries(w.tab.itemList), (QStringList{"*.tmp", "*.old"}));
        QCOMPARE(w.tab.entryBox->text(), QStringLiteral("*.chk"));

        w.clickEntry(0);
        QTest::keyClick(w.tab.itemList, Qt::Key_Escape);
        QVERIFY(w.tab.itemList->selectedItems().isEmpty());
        QVERIFY(w.p.messages->shown.isEmpty());
    }

    void removingTheLastPatternWarns() {
        Window w({QStringLiteral("*.tmp")});
        w.clickEntry(0);
        QTest::mouseClick(w.tab.removeButton, Qt::LeftButton);
        QCOMPARE(w.tab.itemList->count(), 0);
        QCOMPARE(w.tab.entryBox->text(), QStringLiteral("*.tmp"));
        QCOMPARE(w.p.messages->texts(), QStringList{kNoPatterns});
    }

    void restoreDefaults() {
        Window w({QStringLiteral("*.bak"), QStringLiteral("*.TMP"), QStringLiteral("*.old")});
        QTest::mouseClick(w.tab.restoreDefaultsButton, Qt::LeftButton);
        QCOMPARE(entries(w.tab.itemList), (defaultPatternList() + QStringList{"*.bak", "*.old"}));
        QCOMPARE(defaultPatternList().mid(0, 6),
                 (QStringList{"*.tmp", "*.~*", "*.?$$", "*._dd", "*.chk", "*.fts"}));
        QVERIFY(w.flags().SettingsChanged);
    }
};

QTEST_MAIN(PatternsEditorTest)
#include "tst_patternseditor.moc"
