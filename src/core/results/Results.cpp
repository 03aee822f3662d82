// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/results/Results.h"

#include "core/shell/Guard.h"

namespace mv {

namespace {

// Ties table, selection and sort state together for the commands that need them all. A header
// click passes its checks, clears the selection, settles the direction and only then has the table
// sort.
constexpr int kFillerHeader = 7;
constexpr int kSizeHeader = 2;

}  // namespace

Results::Results(QObject* parent) : QObject(parent), selection_(table_) {}

void Results::setScanRunning(std::function<bool()> scanRunning) {
    // Copied here before the original is moved into the selection, so both ask the same function.
    scanRunning_ = scanRunning;
    selection_.setScanRunning(std::move(scanRunning));
}

void Results::sortAfterScanFinished() {
    sortAfterScan_ = true;
    headerClicked(kSizeHeader);
}

void Results::headerClicked(int index, bool sizingPointer) {
    Guard guard(QStringLiteral("Command1_Click"));
    if (scanRunning())
        return;
    if (sortRunning_ || sizingPointer || table_.rowCount() < 2)
        return;
    if (index < 1 || index > kFillerHeader)
        return;

    sortRunning_ = true;
    selection_.deselectAllFromMenu();
    emit busyChanged(true);

    if (sortAfterScan_) {
        sortOrder_ = Qt::DescendingOrder;
        // Used up by one sort; the same header clicked next sorts ascending, then descending.
        sortAfterScan_ = false;
    } else if (index != sortColumn_ || sortOrder_ == Qt::DescendingOrder) {
        sortOrder_ = Qt::AscendingOrder;
    } else {
        sortOrder_ = Qt::DescendingOrder;
    }
    sortColumn_ = index;

    if (const std::optional<Column> column = sortedColumnOfHeader(index))
        table_.sort(*column, sortOrder_);
    emit cellsResizeRequested();
    sortRunning_ = false;
    emit busyChanged(false);
}

void Results::RefreshListBox() {
    Guard guard(QStringLiteral("RefreshListBox"));
    // Must come before compaction, which leaves selected flags at their old positions.
    selection_.RowClick(0, 0);
    table_.compactMarkedRows();
}

}  // namespace mv
