// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/removal/RemovalTexts.h"
#include "core/results/FileViewer.h"
#include "support/ResultsWindow.h"
#include "ui/assist/ButtonTips.h"
#include "ui/assist/WelcomeScreen.h"
#include "ui/assist/WindowTips.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/results/ResultsView.h"

using namespace mv;

namespace {

// Every text the main window and its messages show: captions, tips, the
// welcome tips, the trash warning and the missing viewer's message.
QStringList everyWindowText(test::ResultsWindow& w) {
    // These two come straight from their functions because they belong to message boxes, which the
    // search through the form's children below cannot reach.
    QStringList texts{recycleBinWarningText(), noViewerText()};
    for (int i = 0; i < kWelcomeTips; ++i)
        texts << welcomeTip(i);
    // The numbers may have gaps: one without a tip yields an empty result and is skipped.
    for (int number = 0; number <= 15; ++number) {
        if (const auto tip = mainWindowTip(w.form, w.grid(), number, 0))
            texts << tip->text;
    }
    // findChildren goes down through all levels and includes hidden widgets, so tabs that are not
    // in front are covered too. The form itself is not among its own children. Unset properties
    // add empty strings to the list.
    for (const QWidget* widget : w.form.findChildren<QWidget*>()) {
        texts << widget->toolTip() << widget->whatsThis() << widget->windowTitle();
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            texts << label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts << button->text();
    }
    // Menu entries are actions, not widgets, so the loop above misses their texts.
    for (const QAction* action : w.form.findChildren<QAction*>())
        texts << action->text() << action->toolTip();
    return texts;
}

}  // namespace

// The texts that tell the user what to do speak of the Linux desktop the
// program runs on.
class WindowTextsTest : public QObject {
    Q_OBJECT

  private slots:
    // The window lives only while the rows are built; each row keeps its own copy of the text, so
    // the test needs no window.
    void replacedTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        test::ResultsWindow w;
        QTest::newRow("Recycle Bin button tip") << mainWindowTip(w.form, w.grid(), 3, 0)->text
                                                << "Send selected file(s) to the desktop Trash";
        // Tips count from 0, so 7 is the eighth.
        QTest::newRow("welcome tip on viewing files")
            << welcomeTip(7)
            << "You can double-click on a file to view its contents.  Your desktop's text editor "
               "will launch automatically, or the program you name in the MORVANTIS_VIEWER "
               "variable.";
        // The apostrophe in the name is U+2019; a plain one would fail the comparison.
        QTest::newRow("welcome tip on undoing setup changes")
            << welcomeTip(16)
            << QStringLiteral(
                   "An easy way to undo any changes you make in Morvantis\u2019s setup "
                   "is to close Morvantis and say \"No\" when asked to save changes.");
        // Spacing counts: the double blanks between sentences, the single one before "When" and
        // the one at the very end.
        QTest::newRow("trash warning")
            << recycleBinWarningText()
            << "Please be sure your Recycle Bin (the Trash of your desktop) can receive files.  "
               "Files on other drives go to a Trash folder at the top of that drive, which must "
               "be writable.  A file the Trash cannot take is NOT deleted: it stays listed. When "
               "files are sent to Recycle Bin, any recovered space will be unavailable until the "
               "Trash is emptied. ";
        QTest::newRow("no viewer") << noViewerText()
                                   << "No text viewer was found.  Install a text editor, or set "
                                      "MORVANTIS_VIEWER to the program that should open the files "
                                      "Morvantis lists.";
    }
    void replacedTexts() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    // The search ignores case and matches inside words: "main window" passes, but "close all
    // windows" fails.
    void noWindowsWordsLeft() {
        test::ResultsWindow w;
        const QStringList texts = everyWindowText(w);
        // Keeps the loop from passing on a nearly empty list. Empty strings count here as well.
        QVERIFY(texts.size() > 100);
        for (const QString& text : texts) {
            // The last entry is two closing quotes in a row; a single one, as in welcome tip 16,
            // is allowed.
            for (const QString word :
                 {"Windows", "Notepad", "Wordpad", "Global tab", "\u2019\u2019"})
                QVERIFY2(!text.contains(word, Qt::CaseInsensitive), qPrintable(text));
        }
        // The captions stay as they are.
        QCOMPARE(w.main().trashButton->text(), QStringLiteral("Recycle &Bin"));
    }
};

// Widgets need the QApplication that this macro creates.
QTEST_MAIN(WindowTextsTest)
#include "tst_windowtexts.moc"
