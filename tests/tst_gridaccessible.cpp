// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAccessible>
#include <QApplication>
#include <QLabel>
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

// In column order from the left, so that index c here matches column c of the accessible table.
const QStringList kHeaders{"File Name", "File Size", "Allocated",
                           "Location",  "Date/Time", "Attribute"};

// Qt keeps one interface per object and owns it. Repeated calls for the same body give the same
// pointer, which is why the tests can compare interfaces directly and must not delete them.
QAccessibleInterface* gridOf(test::ResultsWindow& w) {
    return QAccessible::queryAccessibleInterface(w.grid().body());
}

// Accessible rows count from 0, while ResultTable counts from 1. The row must exist, because
// cellAt gives null past the end and the result is used unchecked.
QStringList rowTexts(QAccessibleTableInterface* table, int row) {
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c)
        texts << table->cellAt(row, c)->text(QAccessible::Name);
    return texts;
}

// Names are gathered in child order, so a comparison checks the order as well as the names.
QStringList childNames(QAccessibleInterface* iface) {
    QStringList names;
    for (int i = 0; i < iface->childCount(); ++i)
        names << iface->child(i)->text(QAccessible::Name);
    return names;
}

}  // namespace

// The results grid as screen readers read it: a table of rows and cells with
// the header buttons as column headers, the selected state of rows and the
// current cell. The events that carry changes to a reader are checked end to
// end, over the accessibility bus.
class GridAccessibleTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { twips::overridePerPixel(15); }

    void tableGivesRowsCellsAndHeaders() {
        test::ResultsWindow w;
        // The second row holds the awkward values: leading blanks in the name, a location too long
        // to be taken for granted in a narrow column, and sizes of 5000 and 8192 bytes, which are
        // read out as 5 KB and 8 KB.
        RowValues odd = test::rowValues("  two blanks.tmp", 5000, 8192);
        odd.location = QStringLiteral("/home/user/a very long directory name/that goes on");
        odd.attributeText = QStringLiteral("Read Only\\");
        w.addRows({test::rowValues("first.tmp"), odd});

        QAccessibleInterface* grid = gridOf(w);
        QCOMPARE(grid->role(), QAccessible::Table);
        QAccessibleTableInterface* table = grid->tableInterface();
        // Null here would mean that the body offers no table; the test has to stop before using
        // the pointer.
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->columnCount(), 6);
        for (int c = 0; c < 6; ++c) {
            QCOMPARE(table->columnDescription(c), kHeaders[c]);
            QAccessibleInterface* cell = table->cellAt(1, c);
            const QList<QAccessibleInterface*> headers =
                cell->tableCellInterface()->columnHeaderCells();
            QCOMPARE(headers.size(), 1);
            QCOMPARE(headers[0]->role(), QAccessible::ColumnHeader);
            QCOMPARE(headers[0]->text(QAccessible::Name), kHeaders[c]);
            // The header cells hang directly under the grid, although the buttons they stand for
            // are widgets of their own.
            QCOMPARE(headers[0]->parent(), grid);
            // Every child is found again at its own index.
            QCOMPARE(grid->child(grid->indexOfChild(cell)), cell);
            QCOMPARE(grid->child(grid->indexOfChild(headers[0])), headers[0]);
        }
        // Names keep their own blanks; the date and time cells read as one.
        QCOMPARE(rowTexts(table, 1),
                 (QStringList{"  two blanks.tmp", "5 KB", "8 KB",
                              "/home/user/a very long directory name/that goes on",
                              "07/29/97 01:05:09 PM", "Read Only\\"}));
        // Two rows have the indexes 0 and 1, so 2 is the first one past the end and gives null
        // instead of a cell.
        QCOMPARE(table->cellAt(2, 0), nullptr);
        // Header cells count as children too: one header row and two data rows of six cells make
        // 18.
        QCOMPARE(grid->childCount(), 3 * 6);
    }

    void headerPressSorts() {
        test::ResultsWindow w;
        // The rows are added unsorted, so a press that did nothing would leave "b" on top and fail
        // below.
        w.addRows({test::rowValues("b"), test::rowValues("c"), test::rowValues("a")});
        QAccessibleTableInterface* table = gridOf(w)->tableInterface();
        QAccessibleInterface* header =
            table->cellAt(0, 0)->tableCellInterface()->columnHeaderCells()[0];
        QVERIFY(header->actionInterface());
        header->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The cells are fetched again after the sort, by position: ascending order puts "a" at
        // index 0 and "c" at index 2.
        QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QString("a"));
        QCOMPARE(table->cellAt(2, 0)->text(QAccessible::Name), QString("c"));
    }

    void stripShowsOnlyTheTableAndAShownMessage() {
        test::ResultsWindow w;
        w.addRows(2);
        QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(w.grid().strip());
        // No header copies, no drag line, no header buttons beside the table.
        QCOMPARE(strip->childCount(), 1);
        QCOMPARE(strip->child(0), gridOf(w));
        QCOMPARE(gridOf(w)->parent(), strip);
        // The label counts as a child once it is shown; before that the strip had the table alone.
        // The table stays first and is named "Files found".
        w.main().noFilesMessage->setText(QStringLiteral("No files found"));
        w.main().noFilesMessage->show();
        QCOMPARE(childNames(strip), (QStringList{"Files found", "No files found"}));
    }

    void keyboardMovesTheCurrentCellAndSelection() {
        test::ResultsWindow w;
        w.addRows(3);
        w.form.activateWindow();
        // A widget has keyboard focus only in an active window, and the focused state of the cells
        // is checked below.
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        GridBody* body = w.grid().body();
        body->setFocus(Qt::TabFocusReason);
        QAccessibleInterface* grid = gridOf(w);
        QAccessibleTableInterface* table = grid->tableInterface();
        // Focus arrives on the first cell of the first row and selects nothing; current and
        // selected are separate states.
        QCOMPARE(grid->focusChild(), table->cellAt(0, 0));
        QVERIFY(table->cellAt(0, 0)->state().focused);
        QVERIFY(!table->cellAt(0, 0)->state().selected);

        // Space selects the current row. Down then moves to the next row and selects that one in
        // place of the first, as a plain click would.
        QTest::keyClick(body, Qt::Key_Space);
        QVERIFY(table->cellAt(0, 0)->state().selected);
        QTest::keyClick(body, Qt::Key_Down);
        QCOMPARE(grid->focusChild(), table->cellAt(1, 0));
        QVERIFY(table->cellAt(1, 0)->state().focused);
        QVERIFY(!table->cellAt(0, 0)->state().focused);
        QVERIFY(!table->cellAt(0, 0)->state().selected);
        QCOMPARE(table->selectedRows(), QList<int>{1});
        // One selected row counts as its six cells.
        QCOMPARE(table->selectedCellCount(), 6);
    }

    void readersSelectRowsAsCtrlClicks() {
        test::ResultsWindow w;
        w.addRows(3);
        QAccessibleTableInterface* table = gridOf(w)->tableInterface();
        QVERIFY(table->selectRow(1));
        // The second call adds its row and keeps the first, where a plain click would have
        // replaced it.
        QVERIFY(table->selectRow(2));
        QCOMPARE(table->selectedRows(), (QList<int>{1, 2}));
        QVERIFY(table->unselectRow(1));
        QCOMPARE(table->selectedRows(), QList<int>{2});
        // The selection is the window's own: summary and anchor follow.
        const Selection& selection = w.view().results().selection();
        QCOMPARE(selection.selectedCount(), 1);
        // The anchor counts rows from 1, so 0 means there is none. Taking out accessible row 1
        // clears it, although accessible row 2 is still selected.
        QCOMPARE(selection.selectionAnchor(), 0);
        // With three rows the last index is 2; a row past the end is refused with false.
        QVERIFY(!table->selectRow(3));
    }

    void removedRowsLeaveTheTable() {
        test::ResultsWindow w;
        w.addRows(4);
        QAccessibleTableInterface* table = gridOf(w)->tableInterface();
        // Fetched while four rows exist, to show that index 3 is valid before the removal. The
        // pointer is not used afterwards, since its row is gone by then.
        QAccessibleInterface* last = table->cellAt(3, 0);
        QVERIFY(last->isValid());
        // These numbers count from 1: the second and the fourth row go, the first and the third
        // stay. The results and the layout are then refreshed before the table is read again.
        w.table().markRemoved(2);
        w.table().markRemoved(4);
        w.view().results().RefreshListBox();
        w.grid().LayOutAllRows();
        QCOMPARE(table->rowCount(), 2);
        // The third row has moved up to index 1, so its name "3" is found there and index 3 no
        // longer has a cell.
        QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Name), QString("3"));
        QCOMPARE(table->cellAt(3, 0), nullptr);
    }
};

QTEST_MAIN(GridAccessibleTest)
#include "tst_gridaccessible.moc"
