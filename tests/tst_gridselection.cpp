// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "support/ResultRows.h"
#include "support/ResultsWindow.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/Twips.h"
#include "ui/results/GridBody.h"
#include "ui/results/ResultsView.h"

using namespace mv;

namespace {

// Clicks with the mouse on the grid, written as "3 s6 c2 a4 cs5": a row number
// after its modifiers (s Shift, c Ctrl, a Alt).
void click(test::ResultsWindow& w, const QString& script) {
    // Tokens are played in order on the same window, so each click builds on the selection and
    // anchor left by the one before.
    for (const QString& token : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Qt::KeyboardModifiers modifiers;
        int k = 0;
        // Reads letters up to the first digit, so every token must contain a row number. "cs5"
        // gives Ctrl and Shift together and then row 5; a letter other than s or c counts as Alt.
        for (; !token[k].isDigit(); ++k) {
            modifiers |= token[k] == 's'   ? Qt::ShiftModifier
                         : token[k] == 'c' ? Qt::ControlModifier
                                           : Qt::AltModifier;
        }
        w.clickRow(token.mid(k).toInt(), modifiers);
    }
}

// Joins the numbers of the selected rows without a separator: rows 2 and 5 give "25". This is
// unambiguous only up to nine rows, so the test with 40 rows checks counts instead.
QString selected(const ResultTable& table) {
    QString rows;
    for (int p = 1; p <= table.rowCount(); ++p) {
        if (table.isSelected(p))
            rows += QString::number(p);
    }
    return rows;
}

// The reference points into the window's own results view, so it must not outlive w.
Selection& selectionOf(test::ResultsWindow& w) {
    return w.view().results().selection();
}

}  // namespace

// The selection made with the mouse on the real grid and with the window's
// button and menu.
class GridSelectionTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { twips::overridePerPixel(15); }

    void mouseClicks_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("rows");
        // Rows count from 1, which leaves 0 to mean that there is no anchor.
        QTest::addColumn<int>("anchor");
        QTest::newRow("plain click") << "3"
                                     << "3" << 3;
        QTest::newRow("shift range down") << "3 s6"
                                          << "3456" << 3;
        // The second Shift click replaces the first range instead of adding to it: 3 to 6 becomes
        // 1 to 3, and the anchor stays at 3 throughout.
        QTest::newRow("shift range back past the anchor") << "3 s6 s1"
                                                          << "123" << 3;
        QTest::newRow("ctrl adds a row") << "2 c5"
                                         << "25" << 2;
        // Ctrl on row 2 deselects it and drops the anchor with it, though row 5 is still selected.
        QTest::newRow("ctrl on the anchor clears it") << "2 c5 c2"
                                                      << "5" << 0;
        // With the anchor gone, the range runs from row 1 to the clicked row 4, and the Shift
        // click sets no new anchor.
        QTest::newRow("shift with no anchor starts at the top") << "2 c5 c2 s4"
                                                                << "1234" << 0;
        QTest::newRow("alt changes nothing") << "2 a4"
                                             << "2" << 2;
        QTest::newRow("shift and ctrl together: a plain click") << "2 cs5"
                                                                << "5" << 5;
    }
    void mouseClicks() {
        QFETCH(QString, script);
        QFETCH(QString, rows);
        QFETCH(int, anchor);
        test::ResultsWindow w;
        w.addRows(6);
        click(w, script);
        QCOMPARE(selected(w.table()), rows);
        QCOMPARE(selectionOf(w).selectionAnchor(), anchor);
        // Each row is a single digit in the string, so its length is the number of selected rows.
        QCOMPARE(selectionOf(w).selectedCount(), rows.size());
    }

    void clicksReachTheRowsUnderThePointerWhenScrolled() {
        test::ResultsWindow w;
        w.addRows(40);
        QScrollBar* bar = w.main().verticalScrollBar;
        // The anchor is set at one end of the list and the range closed at the other, so the
        // clicks are made at two different scroll positions. A row worked out without the scroll
        // offset would give the wrong range.
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        click(w, "40");
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        click(w, "s2");
        // Rows 2 to 40 make 39 rows; row 1 lies just outside the range.
        QCOMPARE(selectionOf(w).selectedCount(), 39);
        QVERIFY(!w.table().isSelected(1));
        QCOMPARE(selectionOf(w).selectionAnchor(), 40);
    }

    void altClickRewritesOnlyTheSummary() {
        test::ResultsWindow w;
        w.addRows(4);
        click(w, "2");
        // The spy is created after the plain click, so it counts only what the Alt click emits.
        QSignalSpy summaries(&selectionOf(w), &Selection::summaryChanged);
        click(w, "a3");
        QCOMPARE(summaries.size(), 1);
        QCOMPARE(selected(w.table()), QStringLiteral("2"));
    }

    void rightClickPopsUpTheEditMenu() {
        test::ResultsWindow w;
        w.addRows(4);
        w.layout().setEditMenuEnabled(true);
        click(w, "2");
        // Selects all four rows and turns the caption to "Deselect All", so that the right click
        // has both a selection to keep and a caption to put back.
        w.main().selectAllButton->click();
        w.clickRow(4, Qt::NoModifier, Qt::RightButton);
        // The menu does not block: the click has already returned while it is open, so the test
        // can look at it and must hide it itself.
        QVERIFY(w.form.editMenu->isVisible());
        w.form.editMenu->hide();
        QCOMPARE(selected(w.table()), QStringLiteral("1234"));
        // Any press on a row puts the button's caption back.
        QCOMPARE(w.main().selectAllButton->text(), QStringLiteral("Select &All"));
    }

    void selectAllButtonAndEditMenu() {
        test::ResultsWindow w;
        w.addRows(4);
        QPushButton* button = w.main().selectAllButton;
        button->click();
        QCOMPARE(selected(w.table()), QStringLiteral("1234"));
        QCOMPARE(button->text(), QStringLiteral("Deselect &All"));
        // Label and summary carry the same text but break the line differently, the label with \n
        // and summary() with \r.
        QCOMPARE(w.main().selectionSummary->text(),
                 QStringLiteral("Selected Files 4\nAllocated Space 16 KB"));
        QCOMPARE(selectionOf(w).summary(),
                 QStringLiteral("Selected Files 4\rAllocated Space 16 KB"));
        button->click();
        QCOMPARE(selected(w.table()), QString());
        QCOMPARE(button->text(), QStringLiteral("Select &All"));

        // Edit > Deselect All leaves the caption; Edit > Select All then acts as
        // the button does, from any tab.
        button->click();
        // Leaves the main tab first, so that the check after the menu action proves it switches
        // back.
        w.form.tabs->setCurrentIndex(MainWindow::Log);
        w.form.deselectAllAction->trigger();
        QCOMPARE(w.form.tabs->currentIndex(), int(MainWindow::MainScreen));
        QCOMPARE(selected(w.table()), QString());
        QCOMPARE(button->text(), QStringLiteral("Deselect &All"));
        w.form.tabs->setCurrentIndex(MainWindow::Log);
        // The caption still says "Deselect All", and Select All follows the caption as the button
        // does. So this first trigger only clears the selection and resets the caption, and it
        // takes the second one to select the rows.
        w.form.selectAllAction->trigger();
        QCOMPARE(w.form.tabs->currentIndex(), int(MainWindow::MainScreen));
        QCOMPARE(selected(w.table()), QString());
        QCOMPARE(button->text(), QStringLiteral("Select &All"));
        w.form.selectAllAction->trigger();
        QCOMPARE(selected(w.table()), QStringLiteral("1234"));
    }

    void viewFileNeedsExactlyOneRow() {
        test::ResultsWindow w;
        w.addRows(3);
        QAction* view = w.form.viewFileAction;
        QVERIFY(!view->isEnabled());
        click(w, "2");
        QVERIFY(view->isEnabled());
        click(w, "c3");
        QVERIFY(!view->isEnabled());
        // A second Ctrl click takes row 3 out again, so the action must come back when the count
        // drops to one, not only when it rises to one.
        click(w, "c3");
        QVERIFY(view->isEnabled());
        w.form.tabs->setCurrentIndex(MainWindow::Log);
        // Inverting row 2 of three leaves rows 1 and 3. Unlike the Select All and Deselect All
        // actions, this one stays on the current tab.
        w.form.invertSelectionAction->trigger();
        QCOMPARE(w.form.tabs->currentIndex(), int(MainWindow::Log));
        QCOMPARE(selected(w.table()), QStringLiteral("13"));
        QVERIFY(!view->isEnabled());
    }

    void summaryOfTheSelectedRows_data() {
        QTest::addColumn<QList<qint64>>("allocated");
        QTest::addColumn<QString>("label");
        // 4096 + 8192 + 32768 = 45056 bytes, exactly 44 KB.
        QTest::newRow("three files")
            << QList<qint64>{4096, 8192, 32768} << "Selected Files 3\nAllocated Space 44 KB";
        // The sum is 4,500,000,000 bytes, more than a signed or unsigned 32-bit number holds. It
        // makes 4,394,531.25 KB, shown rounded up and with thousands separators.
        QTest::newRow("more than 2 GB together")
            << QList<qint64>{1'500'000'000, 1'500'000'000, 1'500'000'000}
            << "Selected Files 3\nAllocated Space 4,394,532 KB";
    }
    void summaryOfTheSelectedRows() {
        QFETCH(QList<qint64>, allocated);
        QFETCH(QString, label);
        test::ResultsWindow w;
        std::vector<RowValues> rows;
        for (qint64 bytes : allocated)
            rows.push_back(test::rowValues(QString::number(rows.size() + 1), 100, bytes));
        w.addRows(rows);
        // Selects rows 1 to 3, so each data set must list exactly three files.
        click(w, "1 s3");
        QCOMPARE(w.main().selectionSummary->text(), label);
    }

    void shiftClickStaysWithinTheRows() {
        test::ResultsWindow w;
        w.addRows(6);
        click(w, "6");
        // The next scan lists fewer rows and no closing sort clears the anchor.
        w.table().EmptyListBox();
        w.addRows(3);
        // The anchor now points past the last of the three rows, which is the state the Shift
        // click has to cope with.
        QCOMPARE(selectionOf(w).selectionAnchor(), 6);
        // The range from row 2 to the old anchor 6 is cut off at the last row, 3.
        click(w, "s2");
        QCOMPARE(selected(w.table()), QStringLiteral("23"));
    }

    void clicksDuringAScanAreIgnored() {
        test::ResultsWindow w;
        w.addRows(3);
        click(w, "1");
        // Sets the flag by hand in place of a real scan. Both mouse buttons must then do nothing:
        // no new selection and no menu.
        w.scanState().ScanRunning = true;
        click(w, "3");
        w.clickRow(2, Qt::NoModifier, Qt::RightButton);
        QVERIFY(!w.form.editMenu->isVisible());
        QCOMPARE(selected(w.table()), QStringLiteral("1"));
        w.scanState().ScanRunning = false;
    }
};

QTEST_MAIN(GridSelectionTest)
#include "tst_gridselection.moc"
