// SPDX-License-Identifier: GPL-3.0-or-later

// Times the column sorts, a header click and Select All on a full result table
// (32,766 rows of file-like values with many equal keys). Built and run by
// bench/sort.sh against the library of a Release build.
#include <QCoreApplication>
#include <QLocale>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "core/results/ResultTable.h"
#include "core/results/Results.h"

using namespace mv;

namespace {

// Fills a table with made-up rows and sorts it by each of the six headers in both directions, once
// from append order and once again when already sorted. A separate Results object then takes
// header clicks and selection toggles, which include the work around the sort. fill() runs before
// each first sort, because sorting changes the table itself and the next run would otherwise start
// from sorted rows. Only the calls between two cpuMs() readings count.
std::vector<RowValues> fileLikeRows(quint32 seed) {
    QRandomGenerator rng(seed);
    // The folder texts are made once and picked from, so 32,766 rows share 400 locations and that
    // column has many equal keys.
    QStringList folders;
    for (int i = 0; i < 400; ++i)
        folders << QStringLiteral("/home/user/project%1/build/tmp").arg(i);
    const QStringList extensions{".tmp", ".TMP", ".bak", ".~1", ".chk", ".old"};
    const QStringList attributes{"", "Archive", "Read Only\\Archive", "Hidden\\"};
    std::vector<RowValues> rows;
    for (int i = 0; i < ResultTable::kMaxRows; ++i) {
        RowValues row;
        QString name;
        const int length = 3 + rng.bounded(14);
        for (int k = 0; k < length; ++k)
            name += QChar('a' + rng.bounded(26));
        row.name = name + extensions[rng.bounded(extensions.size())];
        // One row in eight is forced to size 0, and a factor of 0 adds a few more, which gives the
        // size sort a long run of equal keys.
        row.sizeBytes = rng.bounded(8) == 0 ? 0 : qint64(rng.bounded(1 << 20)) * rng.bounded(64);
        row.allocatedBytes = (row.sizeBytes / 4096 + 1) * 4096;
        row.location = folders[rng.bounded(folders.size())];
        const QDateTime written = QDateTime(QDate(1995, 1, 1), QTime(0, 0))
                                      .addSecs(qint64(rng.bounded(30 * 24 * 3600)) * 100);
        row.date = written.date();
        row.time = written.time();
        // Year, day of the year padded to three digits, then the time: 1 March 1996, 08:05:00,
        // gives 1996061080500. The fixed width makes text order the same as time order.
        row.dateKey =
            written.toString(QStringLiteral("yyyy")) +
            QStringLiteral("%1").arg(written.date().dayOfYear(), 3, 10, QLatin1Char('0')) +
            written.toString(QStringLiteral("HHmmss"));
        row.attributeText = attributes[rng.bounded(attributes.size())];
        rows.push_back(row);
    }
    return rows;
}

void fill(ResultTable& table, const std::vector<RowValues>& rows) {
    table.EmptyListBox();
    for (const RowValues& row : rows) {
        // Stops at the first row the table refuses.
        if (!table.AppendRow(row))
            break;
    }
}

// Processor time of this thread in milliseconds: other work on a shared
// machine does not count.
double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const std::vector<RowValues> rows = fileLikeRows(7);
    // The empty first entry lets the header numbers 1 to 6 serve as indexes.
    const char* headers[] = {"", "name", "size", "allocated", "location", "date", "attribute"};
    // An odd number, so the median is a true middle value, index 3 of the sorted seven.
    constexpr int kRuns = 7;

    std::printf("%d rows, median of %d runs (processor ms of the sorting thread)\n",
                ResultTable::kMaxRows, kRuns);
    ResultTable table;
    for (int header = 1; header <= 6; ++header) {
        for (const char* direction : {"ASC", "DESC"}) {
            const Qt::SortOrder order =
                direction[0] == 'A' ? Qt::AscendingOrder : Qt::DescendingOrder;
            std::vector<double> unsortedRuns, sortedRuns;
            for (int run = 0; run < kRuns; ++run) {
                fill(table, rows);
                double start = cpuMs();
                // The result is dereferenced unchecked, so each header from 1 to 6 must have a
                // column to sort by.
                table.sort(*sortedColumnOfHeader(header), order);
                unsortedRuns.push_back(cpuMs() - start);
                start = cpuMs();
                // Same column and direction with no refill in between, so this sort finds its rows
                // already in order.
                table.sort(*sortedColumnOfHeader(header), order);
                sortedRuns.push_back(cpuMs() - start);
            }
            std::printf("  sort %-9s %-4s  from append order %6.1f   already sorted %6.1f\n",
                        headers[header], direction, median(unsortedRuns), median(sortedRuns));
        }
    }

    Results results;
    fill(results.table(), rows);
    std::vector<double> clickRuns, selectAllRuns;
    for (int run = 0; run < kRuns; ++run) {
        double start = cpuMs();
        // Clicks headers 1 to 6 and then 1 again, each on the order the last click left, so the
        // median is taken across different columns.
        results.headerClicked(1 + run % 6);
        clickRuns.push_back(cpuMs() - start);
        start = cpuMs();
        results.selection().toggleSelectAll();
        selectAllRuns.push_back(cpuMs() - start);
        // Untimed: undoes the toggle above, so that the next timed one selects again.
        results.selection().toggleSelectAll();
    }
    std::printf("  header click (deselect all and sort)   %6.1f\n", median(clickRuns));
    std::printf("  Select All with its summary            %6.1f\n", median(selectAllRuns));
    return 0;
}
