// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/removal/TableRemovalTarget.h"

#include "core/results/Results.h"

namespace mv {

// Lets a removal run work on the window's result table. Row reads, selection and removal marks go
// to Results, while totals, layout, summary and progress go to the hooks. An empty hook is
// skipped, and the two that return a Status then give a default one. Results and hooks are both
// held by reference, so they must outlive this object.
TableRemovalTarget::TableRemovalTarget(Results& results, const RemovalHooks& hooks)
    : results_(results), hooks_(hooks) {}

int TableRemovalTarget::rowCount() {
    return results_.table().rowCount();
}

bool TableRemovalTarget::isSelected(int row) {
    return results_.table().isSelected(row);
}

int TableRemovalTarget::selectedCount() {
    return results_.selection().selectedCount();
}

int TableRemovalTarget::singleSelectionRow() {
    // The anchor need not be the selected row (a Ctrl-click may have cleared it).
    const ResultTable& table = results_.table();
    for (int p = 1; p <= table.rowCount(); ++p)
        if (table.isSelected(p))
            return p;
    // Rows count from 1, so 0 can stand for no selected row.
    return 0;
}

RemovalRow TableRemovalTarget::row(int p) {
    const ResultRow listed = results_.table().row(p);
    RemovalRow row;
    row.name = listed.name;
    row.location = listed.location;
    // The log's texts, formed from the values as the grid's cells are.
    row.sizeText = KBCellText(listed.sizeBytes).trimmed();
    // KBCellText ends in two blanks for the grid: 4096 bytes give "4 KB  ", which is trimmed to "4
    // KB".
    row.allocatedText = KBCellText(listed.allocatedBytes).trimmed();
    row.sizeBytes = listed.sizeBytes;
    row.allocatedBytes = listed.allocatedBytes;
    // Carries along which file the scan saw, since a path alone could by now lead to a different
    // one.
    row.identity = listed.identity;
    return row;
}

Status TableRemovalTarget::dropListedFile() {
    return hooks_.dropListedFile ? hooks_.dropListedFile() : Status{};
}

Status TableRemovalTarget::dropListedAllocated(qint64 bytes) {
    return hooks_.dropListedAllocated ? hooks_.dropListedAllocated(bytes) : Status{};
}

void TableRemovalTarget::markDeleted(int row) {
    results_.table().markRemoved(row);
}

void TableRemovalTarget::compact() {
    // The list is refreshed before the layout hook runs, so the window is laid out around the
    // compacted table.
    results_.RefreshListBox();
    if (hooks_.formResize)
        hooks_.formResize();
}

void TableRemovalTarget::reconcileSummary() {
    if (hooks_.reconcileSummary)
        hooks_.reconcileSummary();
}

void TableRemovalTarget::showProgress(int done, int total) {
    if (hooks_.progress)
        hooks_.progress(done, total);
}

}  // namespace mv
