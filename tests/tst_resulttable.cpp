// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCollator>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "core/results/ResultTable.h"
#include "core/results/Results.h"
#include "core/scan/FileRecord.h"
#include "support/ResultRows.h"

using namespace mv;

namespace {

// The time cell carries a row's identity through the sorts: row k was written
// k seconds after midnight.
QString idText(int id) {
    // Row 0 reads "  12:00:00 AM" and row 61 "  12:01:01 AM". The two leading spaces are the
    // padding the grid cells carry. Ids stay unique as long as they are below 86400, where QTime
    // wraps round to midnight.
    return QStringLiteral("  ") + gridTimeText(QTime(0, 0).addSecs(id));
}

// The sort keys of one row, kept outside the table so that the expected order can be worked out
// without asking the table itself. randomKeys fills it by position, so the order of the fields
// matters.
struct Keys {
    QString name, location, attribute, dateKey;
    qint64 size = 0, allocated = 0;
};

// Builds the table's row from the keys and stamps the id into the time cell, which no header in
// these tests sorts by. That cell tells apart rows whose keys are all equal.
RowValues valuesOf(const Keys& k, int id) {
    RowValues row = test::rowValues(k.name, k.size, k.allocated);
    row.location = k.location;
    row.attributeText = k.attribute;
    row.dateKey = k.dateKey;
    row.time = QTime(0, 0).addSecs(id);
    return row;
}

// Accepts "desc" in either case, and takes whatever else it is given as ascending.
Qt::SortOrder orderOf(const QString& direction) {
    return direction.compare("desc", Qt::CaseInsensitive) == 0 ? Qt::DescendingOrder
                                                               : Qt::AscendingOrder;
}

// A plain selection sort with strict comparisons and swaps over the row ids.
void selectionSort(std::vector<int>& ids, const std::function<bool(int, int)>& less) {
    const size_t n = ids.size();
    for (size_t i = 0; i < n; ++i) {
        size_t m = i;
        // Only a strictly smaller key moves m, so the first of several equal keys is chosen. For
        // the keys 2, 2, 1 the scan ends at the third, and the swap sends the first row to the
        // end, behind its equal. Using <= here or a stable sort would give equal keys a different
        // order.
        for (size_t j = i; j < n; ++j) {
            if (less(ids[j], ids[m]))
                m = j;
        }
        if (m != i)
            std::swap(ids[m], ids[i]);
    }
}

// Returns the 0-based append ids in the order the table should show them. Rows with equal keys
// come out as the selection sort leaves them, which depends on the starting order as well as on
// the keys.
std::vector<int> referenceOrder(const std::vector<Keys>& keys, int header, bool descending) {
    QCollator collator;
    // Names such as "a.tmp" and "A.TMP" compare as equal, so their order comes from the swaps
    // alone.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    auto text = [&](auto field) {
        // The field is captured by copy because it is a parameter of the outer lambda and is gone
        // once that returns. The collator, keys and direction belong to referenceOrder and outlive
        // the sort, so references will do.
        return [&, field](int a, int b) {
            // Both texts get the two spaces that the cells hold, so the comparison sees the same
            // strings as the grid.
            const int c = collator.compare(QStringLiteral("  ") + keys[a].*field,
                                           QStringLiteral("  ") + keys[b].*field);
            // Descending turns the comparison round rather than reversing an ascending result. Two
            // rows with equal keys therefore stay in append order in both directions, while a
            // reversal would exchange them.
            return descending ? c > 0 : c < 0;
        };
    };
    auto number = [&](auto key) {
        return [&, key](int a, int b) {
            return descending ? key(keys[a]) > key(keys[b]) : key(keys[a]) < key(keys[b]);
        };
    };
    auto size = number([](const Keys& k) { return k.size; });
    std::vector<int> ids(keys.size());
    // The sort starts from append order, the same order in which the test fills the table. Another
    // start would change how equal keys end up.
    std::iota(ids.begin(), ids.end(), 0);
    switch (header) {
        case 1:
            selectionSort(ids, text(&Keys::name));
            break;
        case 2:
            selectionSort(ids, size);
            break;
        case 3:
            // Allocated space takes two passes, both in the requested direction: first by size,
            // then by allocated bytes on top of that result. The first pass sets the starting
            // order for the second and so affects rows with equal allocation. As the sort is not
            // stable, such rows need not remain in size order.
            selectionSort(ids, size);
            selectionSort(ids, number([](const Keys& k) { return k.allocated; }));
            break;
        case 4:
            selectionSort(ids, text(&Keys::location));
            break;
        case 5:
            // The key has 13 digits, too many for 32 bits, hence the 64-bit conversion.
            selectionSort(ids, number([](const Keys& k) { return k.dateKey.toLongLong(); }));
            break;
        case 6:
            selectionSort(ids, text(&Keys::attribute));
            break;
    }
    return ids;
}

// Few distinct values per column, so that most keys have equals.
std::vector<Keys> randomKeys(quint32 seed, int n) {
    // Pairs that differ only in case give ties, and the names starting with punctuation or a
    // non-ASCII letter make the result depend on collation rather than on character codes.
    static const QStringList names{"a.tmp",   "A.TMP", "b.tmp", "B.TMP", "_x.tmp",
                                   "x-1.tmp", "ä.tmp", "Z.chk", "~a.bak"};
    static const QStringList locations{"/tmp", "/TMP", "/var/tmp", "/home/u/x", "/home/u/X"};
    static const QStringList attributes{"", "Archive", "Read Only\\Archive", "Hidden\\System\\",
                                        "Hidden\\"};
    // The first two keys lie one second apart across a year's end: 23:59:59 on day 366 of 1996,
    // then midnight on day 1 of 1997. The last two differ by one second within a day.
    static const QStringList dateKeys{"1996366235959", "1997001000000", "1997210130509",
                                      "1997210130510"};
    // The larger values sit at or beyond the 32-bit limits: 2147483647 is the largest signed
    // value, 3000000000 fits only unsigned, and 5000000000 fits neither.
    static const QList<qint64> sizes{0, 1, 2048, 10240, 2147483647, 3000000000, 5000000000};
    static const QList<qint64> allocated{4096, 8192, 2147483648, 6000000000};
    QRandomGenerator rng(seed);
    // The upper bound is exclusive, so the index stays within a non-empty list.
    auto pick = [&rng](const auto& list) { return list[rng.bounded(int(list.size()))]; };
    std::vector<Keys> keys(n);
    for (Keys& k : keys) {
        // A braced list is evaluated from left to right, so the draws happen in a fixed order and
        // a seed gives the same rows on every run. Reordering the picks changes the data behind
        // every seed.
        k = {pick(names),    pick(locations), pick(attributes),
             pick(dateKeys), pick(sizes),     pick(allocated)};
    }
    return keys;
}

QStringList column(const ResultTable& table, Column cell) {
    QStringList texts;
    // Table positions run from 1 to rowCount(), so an empty table gives an empty list.
    for (int p = 1; p <= table.rowCount(); ++p)
        texts << table.text(p, cell);
    return texts;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for the slot
// of the same name, which then runs once per row and reads its values with QFETCH.
class ResultTableTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before the first test. The expected date texts depend on the default locale, so it
    // has to be fixed before any cell is filled.
    void initTestCase() { test::pinUsLocale(); }

    void sortsGiveTheSelectionSortOrder_data() {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("header");
        QTest::addColumn<QString>("direction");
        // The seed doubles as the index into this list, so seed 7 means 300 rows. With six headers
        // and two directions this makes 96 runs, including the empty table and the single row.
        const QList<int> sizes{0, 1, 2, 3, 7, 40, 61, 300};
        for (quint32 seed = 0; seed < quint32(sizes.size()); ++seed) {
            for (int header = 1; header <= 6; ++header) {
                for (const QString direction : {"ASC", "desc"}) {
                    QTest::addRow("seed %u, %d rows, header %d, %s", seed, sizes[seed], header,
                                  qPrintable(direction))
                        << seed << int(sizes[seed]) << header << direction;
                }
            }
        }
    }
    void sortsGiveTheSelectionSortOrder() {
        QFETCH(quint32, seed);
        QFETCH(int, rows);
        QFETCH(int, header);
        QFETCH(QString, direction);
        const std::vector<Keys> keys = randomKeys(seed, rows);
        ResultTable table;
        for (int id = 0; id < rows; ++id)
            QVERIFY(table.AppendRow(valuesOf(keys[id], id)));
        // Marks and selected flags belong to positions and must not move.
        QRandomGenerator rng(seed + 1000);
        // These vectors count from 0 while table positions count from 1, hence the p - 1 below.
        // Their generator has its own seed, apart from the one that draws the keys.
        std::vector<bool> selected(rows), marked(rows);
        for (int p = 1; p <= rows; ++p) {
            selected[p - 1] = rng.bounded(3) == 0;
            marked[p - 1] = rng.bounded(4) == 0;
            table.setSelected(p, p, selected[p - 1]);
            if (marked[p - 1])
                table.markRemoved(p);
        }

        // The result of sortedColumnOfHeader is dereferenced unchecked, so the header must be one
        // that has a column to sort; the data uses 1 to 6.
        table.sort(*sortedColumnOfHeader(header), orderOf(direction));

        // This comparison is case-sensitive, unlike orderOf. It works because the data spells the
        // word "desc"; with "DESC" the reference would be ascending while the table sorts
        // descending.
        const std::vector<int> expected = referenceOrder(keys, header, direction == "desc");
        QStringList expectedIds;
        for (int id : expected)
            expectedIds << idText(id);
        // Comparing identities instead of keys also checks the order among equal keys, which the
        // sorted key values alone could not show.
        QCOMPARE(column(table, Column::Time), expectedIds);
        for (int p = 1; p <= rows; ++p) {
            const int id = expected[p - 1];
            // The remaining cells and their tags must have travelled with the row's time cell. The
            // flags further down are compared by position p, not by id.
            QCOMPARE(table.text(p, Column::FileName), QStringLiteral("  ") + keys[id].name);
            QCOMPARE(table.tag(p, Column::FileSize), QString::number(keys[id].size));
            QCOMPARE(table.tag(p, Column::Allocated), QString::number(keys[id].allocated));
            QCOMPARE(table.tag(p, Column::Date), keys[id].dateKey);
            // Indexing a std::vector<bool> gives a proxy object, so the cast is needed for
            // QCOMPARE to see two bools.
            QCOMPARE(table.isSelected(p), bool(selected[p - 1]));
            QCOMPARE(table.isMarkedRemoved(p), bool(marked[p - 1]));
        }
    }

    // Fixed cases where the order is known by hand; the keys go into the
    // header's column, the ids are the rows' names in append order.
    void sortKnownOrders_data() {
        QTest::addColumn<int>("header");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("expected");
        // Row c holds the 1 and changes places with a, giving c, b, a. A stable sort would give c,
        // a, b.
        QTest::newRow("equal sizes ascending: the swap carries a past b")
            << 2 << "ASC" << QStringList{"2", "2", "1"} << QStringList{"c", "b", "a"};
        QTest::newRow("equal sizes descending")
            << 2 << "DESC" << QStringList{"1", "1", "2"} << QStringList{"c", "b", "a"};
        // Compared as texts, "10240" would come before "2048".
        QTest::newRow("sizes as numbers, not texts")
            << 2 << "ASC" << QStringList{"10240", "2048"} << QStringList{"b", "a"};
        // Cut to 32 bits, 5000000000 would become 705032704 and 3000000000 would turn negative,
        // which gives the order c, a, b instead.
        QTest::newRow("sizes beyond 32 bits")
            << 2 << "ASC" << QStringList{"5000000000", "2147483647", "3000000000"}
            << QStringList{"b", "c", "a"};
        // Sorted by the text in the cell, 01/01/97 would come before 12/31/96; the key begins with
        // the year and avoids that.
        QTest::newRow("date key: 12/31/96 before 01/01/97")
            << 5 << "ASC" << QStringList{"1997001000000", "1996366235959"} << QStringList{"b", "a"};
        QTest::newRow("date key: same day by the second")
            << 5 << "DESC" << QStringList{"1997210130509", "1997210130510"}
            << QStringList{"b", "a"};
        QTest::newRow("case ignored in names")
            << 1 << "ASC" << QStringList{"b.tmp", "A.TMP"} << QStringList{"A.TMP", "b.tmp"};
    }
    void sortKnownOrders() {
        QFETCH(int, header);
        QFETCH(QString, direction);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, expected);
        ResultTable table;
        for (int i = 0; i < keys.size(); ++i) {
            // Rows are named a, b, c in append order. For header 1 the key replaces that name, so
            // the expected list there holds the keys themselves.
            RowValues row = test::rowValues(QString(QChar('a' + i)));
            if (header == 1)
                row.name = keys[i];
            if (header == 2)
                row.sizeBytes = keys[i].toLongLong();
            if (header == 5)
                row.dateKey = keys[i];
            QVERIFY(table.AppendRow(row));
        }
        table.sort(*sortedColumnOfHeader(header), orderOf(direction));
        QStringList names;
        for (int p = 1; p <= table.rowCount(); ++p)
            names << table.plainText(p, Column::FileName);
        QCOMPARE(names, expected);
    }

    void allocatedSortRestsOnTheSizeOrder() {
        ResultTable table;
        QVERIFY(table.AppendRow(test::rowValues("100", 100, 4096)));
        QVERIFY(table.AppendRow(test::rowValues("5000", 5000, 8192)));
        QVERIFY(table.AppendRow(test::rowValues("3000", 3000, 4096)));
        // The size pass gives 100, 3000, 5000 with allocations 4096, 4096, 8192. These are already
        // in order, so the second pass swaps nothing.
        table.sort(Column::Allocated, Qt::AscendingOrder);
        QCOMPARE(column(table, Column::FileName), (QStringList{"  100", "  3000", "  5000"}));
    }

    void appendRowFillsTheCellsFromAFileEntry() {
        ResultTable table;
        FileEntry entry;
        entry.Name = QStringLiteral("a.tmp");
        entry.SizeBytes = 5000;
        // The cell text is rounded to whole kilobytes: 5000 bytes show as 5 KB. The exact count
        // survives in the cell's tag, checked below as "5000".
        entry.SizeText = KBCellText(5000);
        entry.AllocatedBytes = 8192;
        entry.AllocatedText = KBCellText(8192);
        entry.Location = QStringLiteral("/home/u");
        entry.LastWrite = QDateTime(QDate(1996, 12, 31), QTime(13, 5, 9));
        entry.DateKey = DateKey(entry.LastWrite);
        entry.AttributeText = QStringLiteral("Read Only\\Archive");
        QVERIFY(table.AppendRow(entry));
        // The list is indexed by the numeric value of Column, so it must keep the order of the
        // enumerators. Size cells are padded on both sides, the other filled cells only in front.
        const QStringList texts{"  a.tmp",
                                "  5 KB  ",
                                "  8 KB  ",
                                "  /home/u",
                                "  12/31/96",
                                "  01:05:09 PM",
                                "  Read Only\\Archive",
                                ""};
        for (int c = 0; c < kColumnCount; ++c)
            QCOMPARE(table.text(1, Column(c)), texts[c]);
        QCOMPARE(table.tag(1, Column::FileSize), QStringLiteral("5000"));
        QCOMPARE(table.tag(1, Column::Allocated), QStringLiteral("8192"));
        // The key joins year, day of the year and 24-hour time. December 31 is day 366 in the leap
        // year 1996, and 13:05:09 becomes 130509.
        QCOMPARE(table.tag(1, Column::Date), QStringLiteral("1996366130509"));
        QCOMPARE(table.plainText(1, Column::FileSize), QStringLiteral("5 KB"));
        QVERIFY(!table.isSelected(1));
    }

    void gridTimeText_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("text");
        // On the 12-hour clock both midnight and noon show the hour as 12, so only AM or PM tells
        // them apart.
        QTest::newRow("midnight") << QTime(0, 0, 0) << "12:00:00 AM";
        QTest::newRow("morning") << QTime(9, 7, 3) << "09:07:03 AM";
        QTest::newRow("noon") << QTime(12, 30, 0) << "12:30:00 PM";
        QTest::newRow("evening") << QTime(23, 59, 59) << "11:59:59 PM";
    }
    void gridTimeText() {
        QFETCH(QTime, time);
        QFETCH(QString, text);
        // The qualifier is needed because this slot has the same name and hides the function in
        // mv.
        QCOMPARE(mv::gridTimeText(time), text);
    }

    void gridDateTextUsesTheLocaleSeparator() {
        QCOMPARE(gridDateText(QDate(2001, 2, 3)), QStringLiteral("02/03/01"));
        // Only the separator follows the default locale. The month still comes first under German
        // settings, so February 3 reads 02.03.01.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(gridDateText(QDate(2001, 2, 3)), QStringLiteral("02.03.01"));
        // The default locale is shared by the whole process, so it has to be put back for the
        // tests that follow.
        test::pinUsLocale();
    }

    void swapMovesContentButNotMarksOrFlags() {
        ResultTable table;
        QVERIFY(table.AppendRow(test::rowValues("a", 1, 4096)));
        QVERIFY(table.AppendRow(test::rowValues("b", 2, 8192)));
        table.setSelected(1, 1, true);
        table.markRemoved(2);
        // Swap returns a Status that is empty on success, so the negation means it worked.
        // AppendRow is the other way round and returns true on success.
        QVERIFY(!table.Swap(1, 2));
        QCOMPARE(table.plainText(1, Column::FileName), QStringLiteral("b"));
        QCOMPARE(table.tag(1, Column::Allocated), QStringLiteral("8192"));
        QCOMPARE(table.tag(2, Column::FileSize), QStringLiteral("1"));
        // Position 1 stays selected although it now holds b, and position 2 stays marked although
        // it now holds a.
        QVERIFY(table.isSelected(1) && !table.isSelected(2));
        QVERIFY(!table.isMarkedRemoved(1) && table.isMarkedRemoved(2));
        // The table has two rows, so position 3 is out of range and the returned status carries an
        // error code.
        const Status outside = table.Swap(1, 3);
        QVERIFY(outside);
        QCOMPARE(outside->code, Err::SubscriptOutOfRange);
    }

    void tableRefusesRowsBeyondItsLimit() {
        ResultTable table;
        for (int i = 0; i < ResultTable::kMaxRows; ++i)
            QVERIFY(table.AppendRow(test::rowValues("f")));
        // The spy is created after the table is full, so it counts only what the refused row would
        // emit.
        QSignalSpy appended(&table, &ResultTable::rowsAppended);
        QVERIFY(!table.AppendRow(test::rowValues("one too many")));
        QCOMPARE(table.rowCount(), ResultTable::kMaxRows);
        QCOMPARE(appended.count(), 0);
        // Emptying the table also makes room again, so the next append succeeds.
        table.EmptyListBox();
        QCOMPARE(table.rowCount(), 0);
        QVERIFY(table.AppendRow(test::rowValues("again")));
    }

    void headerClickDirections_data() {
        QTest::addColumn<QList<int>>("clicks");  // 0: the closing sort of a scan
        QTest::addColumn<QStringList>("directions");
        QTest::newRow("after a scan") << QList<int>{0} << QStringList{"DESC"};
        QTest::newRow("size after a scan, twice")
            << QList<int>{0, 2, 2} << QStringList{"DESC", "ASC", "DESC"};
        QTest::newRow("another header after a scan")
            << QList<int>{0, 4} << QStringList{"DESC", "ASC"};
        QTest::newRow("same header alternates")
            << QList<int>{1, 1, 1} << QStringList{"ASC", "DESC", "ASC"};
        QTest::newRow("another header starts ascending")
            << QList<int>{1, 1, 3} << QStringList{"ASC", "DESC", "ASC"};
        // A click on the filler counts as the last header clicked. The next click on header 4
        // therefore starts ascending again instead of alternating.
        QTest::newRow("filler between two clicks on one header")
            << QList<int>{4, 4, 7, 4} << QStringList{"ASC", "DESC", "ASC", "ASC"};
        // The closing sort is descending even when the size column is already sorted that way. The
        // click after it alternates from there and gives ascending.
        QTest::newRow("scan after a descending click")
            << QList<int>{2, 2, 0, 2} << QStringList{"ASC", "DESC", "DESC", "ASC"};
    }
    void headerClickDirections() {
        QFETCH(QList<int>, clicks);
        QFETCH(QStringList, directions);
        Results r;
        for (int i = 1; i <= 3; ++i)
            QVERIFY(r.table().AppendRow(test::rowValues("f", i)));
        for (int k = 0; k < clicks.size(); ++k) {
            if (clicks[k] == 0) {
                r.sortAfterScanFinished();
            } else {
                r.headerClicked(clicks[k]);
            }
            QCOMPARE(r.sortOrder(), orderOf(directions[k]));
            // The closing sort is recorded as a sort by header 2, which is why a click on the size
            // header after a scan alternates to ascending.
            QCOMPARE(r.sortColumn(), clicks[k] == 0 ? 2 : clicks[k]);
            QVERIFY(!r.sortAfterScan());
        }
    }

    void headerClickClearsTheSelectionAndSorts() {
        Results r;
        for (int i = 1; i <= 3; ++i)
            QVERIFY(r.table().AppendRow(test::rowValues(QString::number(i), i)));
        // Gives the sort a selection and an anchor to clear. It comes before the spies so that
        // they record only what the sort emits.
        r.selection().RowMouseDown(MouseButton::Left, 2, 0);
        QSignalSpy tab(&r.selection(), &Selection::mainTabRequested);
        QSignalSpy busy(&r, &Results::busyChanged);
        QSignalSpy resize(&r, &Results::cellsResizeRequested);

        r.sortAfterScanFinished();

        QCOMPARE(column(r.table(), Column::FileName), (QStringList{"  3", "  2", "  1"}));
        QCOMPARE(r.selection().selectedCount(), 0);
        QCOMPARE(r.selection().selectionAnchor(), 0);
        QCOMPARE(tab.count(), 1);
        // The busy state must go on and then off again, once for the whole sort.
        QCOMPARE(busy.count(), 2);
        QCOMPARE(busy[0][0].toBool(), true);
        QCOMPARE(busy[1][0].toBool(), false);
        QCOMPARE(resize.count(), 1);
        QVERIFY(!r.sortRunning());

        r.headerClicked(7);  // the filler header sorts nothing
        QCOMPARE(column(r.table(), Column::FileName), (QStringList{"  3", "  2", "  1"}));
    }

    void ignoredHeaderClicks_data() {
        QTest::addColumn<QString>("why");
        QTest::newRow("scan running") << "scan";
        QTest::newRow("sizing pointer") << "sizing";
        QTest::newRow("sort running") << "sort";
        QTest::newRow("one row") << "one row";
        QTest::newRow("no rows") << "no rows";
    }
    void ignoredHeaderClicks() {
        QFETCH(QString, why);
        Results r;
        const int rows = why == "one row" ? 1 : why == "no rows" ? 0 : 3;
        for (int i = 1; i <= rows; ++i)
            QVERIFY(r.table().AppendRow(test::rowValues(QString::number(i), 4 - i)));
        bool scanning = false;
        // The lambda holds scanning by reference, so setting the variable later changes what it
        // returns. It is still false for the first sort below, which would otherwise be ignored
        // too.
        r.setScanRunning([&scanning] { return scanning; });
        if (rows >= 2)
            r.headerClicked(1);
        r.selection().RowMouseDown(MouseButton::Left, rows, 0);
        const int column0 = r.sortColumn();
        const Qt::SortOrder sortOrder0 = r.sortOrder();
        const QStringList order0 = column(r.table(), Column::FileName);
        QSignalSpy tab(&r.selection(), &Selection::mainTabRequested);

        if (why == "sort") {
            // A click that arrives while a sort runs (here: from the busy pointer's
            // reaction) changes nothing of that sort.
            connect(&r, &Results::busyChanged, &r, [&r](bool busy) {
                if (busy)
                    r.headerClicked(1);
            });
            // Header 1 was sorted before, so this click starts header 2 ascending. The nested
            // click on header 1 must change neither the column nor the direction.
            r.headerClicked(2);
            QCOMPARE(r.sortColumn(), 2);
            QCOMPARE(r.sortOrder(), Qt::AscendingOrder);
            // Here the outer sort does run, so the checks below that nothing has changed do not
            // apply.
            return;
        }
        scanning = why == "scan";
        if (why == "sizing") {
            // The second argument says that the pointer is in its sizing shape, in which case a
            // click must not sort.
            r.headerClicked(3, true);
        } else {
            r.sortAfterScanFinished();  // stays pending when ignored
        }

        QCOMPARE(r.sortColumn(), column0);
        QCOMPARE(r.sortOrder(), sortOrder0);
        // A closing sort that could not run stays pending, with a scan running as well as with
        // fewer than two rows. The sizing case asked for no closing sort, so nothing is pending
        // there.
        QCOMPARE(r.sortAfterScan(), why != "sizing");
        QCOMPARE(column(r.table(), Column::FileName), order0);
        QCOMPARE(tab.count(), 0);
        QCOMPARE(r.selection().selectedCount(), rows > 0 ? 1 : 0);
    }

    void compaction_data() {
        QTest::addColumn<QList<int>>("marked");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("rows 2 and 4") << QList<int>{2, 4} << QStringList{"1", "3", "5"};
        QTest::newRow("first and last") << QList<int>{1, 5} << QStringList{"2", "3", "4"};
        QTest::newRow("all") << QList<int>{1, 2, 3, 4, 5} << QStringList{};
        QTest::newRow("none") << QList<int>{} << QStringList{"1", "2", "3", "4", "5"};
    }
    void compaction() {
        QFETCH(QList<int>, marked);
        QFETCH(QStringList, kept);
        Results r;
        for (int i = 1; i <= 5; ++i)
            QVERIFY(r.table().AppendRow(test::rowValues(QString::number(i), i * 100, i * 4096)));
        // A click and a Shift-click select all five rows and set an anchor, so the checks below
        // can show that compaction resets both, even when no row is marked.
        r.selection().RowClick(1, 0);
        r.selection().RowClick(5, Modifier::Shift);
        for (int p : marked)
            r.table().markRemoved(p);

        // Drops the marked rows and closes the gaps, keeping the others in order: with 2 and 4
        // marked, rows 1, 3 and 5 move to positions 1, 2 and 3.
        r.RefreshListBox();

        QCOMPARE(r.table().rowCount(), kept.size());
        for (int p = 1; p <= kept.size(); ++p) {
            // The name is also the number that size and allocation were computed from, so a row
            // put together from two different rows would fail here.
            const qint64 n = kept[p - 1].toLongLong();
            QCOMPARE(r.table().plainText(p, Column::FileName), kept[p - 1]);
            QCOMPARE(r.table().tag(p, Column::FileSize), QString::number(n * 100));
            QCOMPARE(r.table().allocatedBytes(p), n * 4096);
            QCOMPARE(r.table().text(p, Column::Blank), QString());
            QVERIFY(!r.table().isSelected(p));
        }
        QCOMPARE(r.selection().selectionAnchor(), 0);
        QCOMPARE(r.selection().summary(), QStringLiteral("Selected Files 0\rAllocated Space 0 KB"));

        // Sizes rise with the names, so a descending sort must give the kept rows in reverse. This
        // shows that the table can still be sorted after compaction.
        r.table().sort(Column::FileSize, Qt::DescendingOrder);
        std::reverse(kept.begin(), kept.end());
        QCOMPARE(column(r.table(), Column::FileName).replaceInStrings("  ", ""), kept);
    }
};

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(ResultTableTest)
#include "tst_resulttable.moc"
