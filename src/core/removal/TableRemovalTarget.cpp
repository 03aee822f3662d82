// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/removal/TableRemovalTarget.h"

#include "core/results/Results.h"

namespace mv {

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
    return 0;
}

RemovalRow TableRemovalTarget::row(int p) {
    const ResultTable& table = results_.table();
    RemovalRow row;
    // Cell texts begin with two blanks; a name may begin or end with blanks itself.
    row.name = table.text(p, CellArray::FileName).mid(2);
    row.location = table.text(p, CellArray::Location).mid(2);
    row.sizeText = table.plainText(p, CellArray::FileSize);
    row.allocatedText = table.plainText(p, CellArray::Allocated);
    row.sizeBytes = table.numericKey(p, CellArray::FileSize);
    row.allocatedBytes = table.allocatedKey(p);
    row.identity = table.identity(p);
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
