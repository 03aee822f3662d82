// SPDX-License-Identifier: GPL-3.0-or-later

#include <QSignalSpy>
#include <QTest>

#include "core/results/ResultTable.h"
#include "core/results/Selection.h"
#include "support/ResultRows.h"

using namespace mv;

namespace {

// Runs left clicks written as "3 s6 c2 a4 cs5": a row number after its
// modifiers (s Shift, c Ctrl, a Alt).
void click(Selection& selection, const QString& script) {
    // Empty parts are skipped, so extra spaces add no clicks and an empty script runs none.
    for (const QString& token : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        int mask = 0;
        // k ends as the length of the modifier prefix: for "cs5" it stops at 2 with Ctrl and Shift
        // in mask, and mid(2) gives row 5. A token must hold a digit, since finding one is what
        // ends the loop.
        int k = 0;
        for (; !token[k].isDigit(); ++k) {
            // Whatever is neither s nor c counts as Alt, so a mistyped letter in a script turns
            // into an Alt click rather than an error.
            mask |= token[k] == 's'   ? Modifier::Shift
                    : token[k] == 'c' ? Modifier::Ctrl
                                      : Modifier::Alt;
        }
        selection.RowMouseDown(MouseButton::Left, token.mid(k).toInt(), mask);
    }
}

// The selected rows as a string of row numbers: "3456".
QString selected(const ResultTable& table) {
    QString rows;
    // Rows are numbered from 1 up to and including rowCount(). The digits are joined without a
    // separator, so the result is unambiguous only up to nine rows: row 12 would read like rows 1
    // and 2.
    for (int p = 1; p <= table.rowCount(); ++p) {
        if (table.isSelected(p))
            rows += QString::number(p);
    }
    return rows;
}

// A table of equal rows with a selection on top. Member order matters: members are built in the
// order of declaration and destroyed in reverse, so the table exists before the selection that is
// built on it and outlives it.
struct Fixture {
    explicit Fixture(int rows) {
        for (int i = 0; i < rows; ++i)
            QVERIFY(table.AppendRow(test::rowValues("f")));
    }
    ResultTable table;
    Selection selection{table};
};

}  // namespace

// Drives Selection through clicks, the select-all button and the menu commands, then checks the
// rows marked in the ResultTable, the anchor, the caption and the signals. Each test builds its
// own table, so no state passes from one to the next.
class SelectionTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before the tests. The expected summaries group thousands with commas, as in "1,500
    // KB", so they depend on the locale.
    void initTestCase() { test::pinUsLocale(); }

    // Each row gives a click script, the rows selected after it and the anchor left behind, where
    // 0 means that there is no anchor.
    void clicks_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("anchor");
        QTest::newRow("plain click") << "3"
                                     << "3" << 3;
        QTest::newRow("shift range down") << "3 s6"
                                          << "3456" << 3;
        // Both ranges start at anchor 3. The first covers 3 to 6, the second 1 to 3, and rows 4 to
        // 6 drop out because a Shift range replaces the selection instead of adding to it.
        QTest::newRow("shift range up drops the rest") << "3 s6 s1"
                                                       << "123" << 3;
        QTest::newRow("shift on the anchor") << "4 s6 s4"
                                             << "4" << 4;
        // The range runs from row 1 to row 3, yet the click sets no anchor: it is still 0
        // afterwards.
        QTest::newRow("shift without anchor starts at row 1") << "s3"
                                                              << "123" << 0;
        QTest::newRow("ctrl adds, anchor stays") << "2 c5"
                                                 << "25" << 2;
        // Taking the anchor's own row out of the selection clears the anchor as well, while row 5
        // stays selected.
        QTest::newRow("ctrl removes the anchor row") << "2 c5 c2"
                                                     << "5" << 0;
        // Once "c2" has cleared the anchor, "s4" starts at row 1, and row 5, selected until then,
        // is replaced by 1 to 4.
        QTest::newRow("shift after the anchor was dropped") << "2 c5 c2 s4"
                                                            << "1234" << 0;
        QTest::newRow("ctrl removes another row") << "2 c5 c5"
                                                  << "2" << 2;
        QTest::newRow("alt changes nothing") << "2 a5"
                                             << "2" << 2;
        // Two modifiers together match neither the Shift nor the Ctrl case, so row 5 replaces the
        // selection and becomes the anchor.
        QTest::newRow("shift+ctrl is a plain click") << "2 sc5"
                                                     << "5" << 5;
        QTest::newRow("ctrl+alt is a plain click") << "2 ca5"
                                                   << "5" << 5;
    }
    void clicks() {
        QFETCH(QString, script);
        QFETCH(QString, rows);
        QFETCH(int, anchor);
        Fixture f(6);
        click(f.selection, script);
        QCOMPARE(selected(f.table), rows);
        QCOMPARE(f.selection.selectionAnchor(), anchor);
        // The length of the expected string equals the number of rows because the table has six,
        // each written as one digit.
        QCOMPARE(f.selection.selectedCount(), rows.size());
    }

    void altClickRewritesTheSummaryOnly() {
        Fixture f(3);
        click(f.selection, "2");
        // The spies are attached after the first click, so their counts belong to the Alt click
        // alone.
        QSignalSpy summary(&f.selection, &Selection::summaryChanged);
        QSignalSpy changed(&f.table, &ResultTable::rowsChanged);
        click(f.selection, "a3");
        QCOMPARE(summary.count(), 1);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(selected(f.table), QStringLiteral("2"));
    }

    void rightClickOpensTheEditMenu() {
        Fixture f(3);
        click(f.selection, "1");
        // The caption starts as the deselect one so that the check at the end can show the right
        // click putting it back.
        f.selection.setSelectAllCaption(Selection::kDeselectAllCaption);
        QSignalSpy menu(&f.selection, &Selection::editMenuRequested);
        f.selection.RowMouseDown(MouseButton::Right, 3, 0);
        QCOMPARE(menu.count(), 1);
        QCOMPARE(selected(f.table), QStringLiteral("1"));
        QCOMPARE(f.selection.selectAllCaption(), Selection::kSelectAllCaption);
    }

    void clicksDuringAScanAreIgnored() {
        Fixture f(3);
        // Selecting all before the scan counts as running leaves three rows and the deselect
        // caption as state that an obeyed click would disturb: the left click would leave row 2
        // alone, and the right click would reset the caption.
        f.selection.toggleSelectAll();
        f.selection.setScanRunning([] { return true; });
        click(f.selection, "2");
        f.selection.RowMouseDown(MouseButton::Right, 2, 0);
        QCOMPARE(selected(f.table), QStringLiteral("123"));
        QCOMPARE(f.selection.selectAllCaption(), Selection::kDeselectAllCaption);
    }

    // The anchor survives emptying the table; a later Shift-click must not
    // reach beyond the last row.
    void shiftClickStaysWithinTheRows() {
        Fixture f(6);
        click(f.selection, "5");
        f.table.EmptyListBox();
        for (int i = 0; i < 3; ++i)
            QVERIFY(f.table.AppendRow(test::rowValues("g")));
        QCOMPARE(f.selection.selectionAnchor(), 5);
        // The anchor is 5 but the table now ends at row 3, so the range from 2 to 5 is cut to 2
        // and 3. With "s3" below, 3 to 5 shrinks to row 3.
        click(f.selection, "s2");
        QCOMPARE(selected(f.table), QStringLiteral("23"));
        click(f.selection, "s3");
        QCOMPARE(selected(f.table), QStringLiteral("3"));
        QCOMPARE(f.selection.selectedCount(), 1);
    }

    void selectAllToggles() {
        Fixture f(4);
        f.selection.toggleSelectAll();
        QCOMPARE(selected(f.table), QStringLiteral("1234"));
        QCOMPARE(f.selection.selectAllCaption(), Selection::kDeselectAllCaption);
        // Selecting all sets the anchor to row 1; deselecting all clears it to 0 again.
        QCOMPARE(f.selection.selectionAnchor(), 1);
        QCOMPARE(f.selection.selectedCount(), 4);
        f.selection.toggleSelectAll();
        QCOMPARE(selected(f.table), QString());
        QCOMPARE(f.selection.selectAllCaption(), Selection::kSelectAllCaption);
        QCOMPARE(f.selection.selectionAnchor(), 0);
    }

    void selectAllOnTinyTables_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << 0 << "";
        QTest::newRow("one row") << 1 << "1";
    }
    void selectAllOnTinyTables() {
        QFETCH(int, rows);
        QFETCH(QString, expected);
        Fixture f(rows);
        f.selection.toggleSelectAll();
        QCOMPARE(selected(f.table), expected);
        QCOMPARE(f.selection.selectedCount(), rows);
    }

    void editMenuSelectAndDeselect() {
        Fixture f(3);
        QSignalSpy tab(&f.selection, &Selection::mainTabRequested);
        f.selection.toggleSelectAll();
        // The menu's deselect empties the selection but leaves the button's caption alone. That
        // caption decides what selectAllFromMenu() does next, so the first call below deselects
        // and turns the caption, and only the second selects.
        f.selection.deselectAllFromMenu();
        QCOMPARE(selected(f.table), QString());
        QCOMPARE(f.selection.selectionAnchor(), 0);
        QCOMPARE(f.selection.selectAllCaption(), Selection::kDeselectAllCaption);
        f.selection.selectAllFromMenu();  // the button reads "Deselect": deselects
        QCOMPARE(selected(f.table), QString());
        QCOMPARE(f.selection.selectAllCaption(), Selection::kSelectAllCaption);
        f.selection.selectAllFromMenu();
        QCOMPARE(selected(f.table), QStringLiteral("123"));
        // Three menu commands ran, and the count matches them: toggleSelectAll() asks for no tab.
        QCOMPARE(tab.count(), 3);
    }

    void invertAndViewFile() {
        Fixture f(3);
        QSignalSpy tab(&f.selection, &Selection::mainTabRequested);
        click(f.selection, "2");
        // Viewing a file needs exactly one selected row. The steps below pass through one, two,
        // one and two rows, and the command follows each time.
        QVERIFY(f.selection.viewFileEnabled());
        f.selection.invertSelectionFromMenu();
        QCOMPARE(selected(f.table), QStringLiteral("13"));
        QVERIFY(!f.selection.viewFileEnabled());
        // Inverting keeps the anchor at 2 although row 2 is no longer selected.
        QCOMPARE(f.selection.selectionAnchor(), 2);
        QCOMPARE(tab.count(), 0);
        click(f.selection, "c1");
        QCOMPARE(selected(f.table), QStringLiteral("3"));
        QVERIFY(f.selection.viewFileEnabled());
        click(f.selection, "c2");
        QVERIFY(!f.selection.viewFileEnabled());
    }

    void summaryText_data() {
        QTest::addColumn<QList<qint64>>("allocated");
        QTest::addColumn<QString>("summary");
        // Sizes are summed in bytes and then rounded up to whole KB: 4096 + 8192 + 32768 = 45056
        // bytes make 44 KB, and 1025 bytes make 2. The last row adds up to 4,500,000,000 bytes,
        // more than 32 bits hold, or 4,394,531.25 KB before rounding.
        QTest::newRow("none") << QList<qint64>{} << "Selected Files 0\rAllocated Space 0 KB";
        QTest::newRow("three files")
            << QList<qint64>{4096, 8192, 32768} << "Selected Files 3\rAllocated Space 44 KB";
        QTest::newRow("rounded up")
            << QList<qint64>{1025} << "Selected Files 1\rAllocated Space 2 KB";
        QTest::newRow("thousands")
            << QList<qint64>{1536000} << "Selected Files 1\rAllocated Space 1,500 KB";
        QTest::newRow("beyond 32 bits") << QList<qint64>{1500000000, 1500000000, 1500000000}
                                        << "Selected Files 3\rAllocated Space 4,394,532 KB";
    }
    void summaryText() {
        QFETCH(QList<qint64>, allocated);
        QFETCH(QString, summary);
        ResultTable table;
        for (qint64 bytes : allocated)
            QVERIFY(table.AppendRow(test::rowValues("f", 100, bytes)));
        // One more row stays unselected, so a summary that counted the whole table would show a
        // wrong number and size.
        QVERIFY(table.AppendRow(test::rowValues("unselected", 100, 999999)));
        Selection selection(table);
        QSignalSpy changed(&selection, &Selection::summaryChanged);
        // Row 1 becomes the anchor and the Shift click extends to the last allocated row; for one
        // file, "s1" on the anchor leaves row 1 selected. Without files nothing is clicked, so the
        // summary has to be requested, or changed.last() would have no signal to read.
        if (!allocated.isEmpty()) {
            click(selection, "1");
            click(selection, QStringLiteral("s%1").arg(allocated.size()));
        } else {
            selection.UpdateSelectionSummary();
        }
        QCOMPARE(selection.summary(), summary);
        QCOMPARE(changed.last().at(0).toString(), summary);
    }

    // A full table is selected and counted with a bounded number of
    // notifications, not one per row.
    void selectAllOnAFullTableNotifiesOnce() {
        ResultTable table;
        for (int i = 0; i < ResultTable::kMaxRows; ++i)
            QVERIFY(table.AppendRow(test::rowValues("f", 1, 4096)));
        Selection selection(table);
        // Attached after the table is filled, so the notifications of the appends are not counted.
        QSignalSpy changed(&table, &ResultTable::rowsChanged);
        selection.toggleSelectAll();
        QVERIFY(changed.count() <= 3);
        QCOMPARE(selection.selectedCount(), ResultTable::kMaxRows);
        // 32766 rows of 4 KB each give 131,064 KB.
        QCOMPARE(selection.summary(),
                 QStringLiteral("Selected Files 32766\rAllocated Space 131,064 KB"));
    }
};

// The classes under test need no widgets, so the tests run on a core application without a
// display.
QTEST_GUILESS_MAIN(SelectionTest)
#include "tst_selection.moc"
