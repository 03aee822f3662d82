// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/results/Selection.h"

#include <algorithm>

#include "core/results/FileEntry.h"
#include "core/results/ResultTable.h"
#include "core/shell/Guard.h"

namespace mv {

// Translates clicks and menu commands into range changes on the table's selected flags, and keeps
// the anchor, caption and summary beside them. Row clicks, "select all" and "deselect all" end in
// RowClick, which changes the flags and then has the count and summary worked out anew. Row 0
// stands for no row: the table clips it away, so a plain click on it clears the selection.
Selection::Selection(ResultTable& table, QObject* parent) : QObject(parent), table_(table) {}

void Selection::setSelectAllCaption(const QString& caption) {
    if (caption_ == caption)
        return;
    caption_ = caption;
    emit selectAllCaptionChanged(caption_);
}

void Selection::setViewFileEnabled(bool enabled) {
    if (viewFileEnabled_ == enabled)
        return;
    viewFileEnabled_ = enabled;
    emit viewFileEnabledChanged(enabled);
}

void Selection::SelectRow(int p) {
    table_.setSelected(p, p, true);
}

void Selection::DeselectRow(int p) {
    table_.setSelected(p, p, false);
}

void Selection::DeselectOutside(int a, int b) {
    if (a > b) {
        table_.setSelected(1, table_.rowCount(), false);
        return;
    }
    // In a table of 9 rows, 3..5 clears 1..2 and 6..9. For 0..0 the first range is empty and the
    // second is the whole table.
    table_.setSelected(1, a - 1, false);
    table_.setSelected(b + 1, table_.rowCount(), false);
}

void Selection::SelectOnly(int p) {
    DeselectOutside(0, 0);
    SelectRow(p);
}

void Selection::SelectRange(int p) {
    // The anchor may lie beyond the last row when a scan found fewer rows than
    // the previous one; the range stops at the last row (setSelected clips).
    const int anchor = anchor_;
    if (p < anchor) {
        table_.setSelected(p, anchor, true);
        DeselectOutside(p, anchor);
    } else if (anchor < p) {
        table_.setSelected(anchor, p, true);
        DeselectOutside(anchor, p);
    } else {
        SelectOnly(p);
    }
}

void Selection::RowClick(int p, int mask) {
    // The mask is compared as a whole, not bit by bit: Shift with Ctrl (3) acts like a plain
    // click, and Alt alone leaves the flags as they are.
    if (mask == Modifier::Shift) {
        SelectRange(p);
    } else if (mask == Modifier::Ctrl) {
        // The range test must come first, as isSelected does not check its position.
        if (p >= 1 && p <= table_.rowCount() && table_.isSelected(p)) {
            DeselectRow(p);
            if (anchor_ == p)
                anchor_ = 0;
        } else {
            SelectRow(p);
        }
    } else if (mask != Modifier::Alt) {
        SelectOnly(p);
        anchor_ = p;
    }
    UpdateSelectionSummary();
}

void Selection::RowMouseDown(MouseButton button, int p, int mask) {
    Guard guard(QStringLiteral("RowMouseDown"));
    if (scanRunning_ && scanRunning_())
        return;
    setSelectAllCaption(kSelectAllCaption);
    if (button == MouseButton::Left) {
        RowClick(p, mask);
    } else if (button == MouseButton::Right) {
        emit editMenuRequested();
    }
}

void Selection::UpdateSelectionSummary() {
    int count = 0;
    qint64 allocated = 0;
    for (int p = 1; p <= table_.rowCount(); ++p) {
        if (!table_.isSelected(p))
            continue;
        ++count;
        allocated += table_.allocatedBytes(p);
    }
    summary_ = QStringLiteral("Selected Files ") + QString::number(count) +
               QStringLiteral("\rAllocated Space ") + KBText(allocated) + QStringLiteral(" KB");
    // Stored before the signal, so a receiver that asks for selectedCount() gets the new number.
    count_ = count;
    emit summaryChanged(summary_);
    setViewFileEnabled(count == 1);
}

void Selection::InvertSelection() {
    Guard guard(QStringLiteral("InvertSelection"));
    table_.invertSelected();
    setViewFileEnabled(false);
    UpdateSelectionSummary();
}

void Selection::toggleSelectAll() {
    Guard guard(QStringLiteral("SelectAll_Click"));
    if (caption_.compare(kSelectAllCaption, Qt::CaseInsensitive) != 0) {
        setSelectAllCaption(kSelectAllCaption);
        RowClick(0, 0);
    } else {
        // Acts as a Shift-click on the last row from anchor 1. In an empty table the range is
        // clipped to nothing.
        anchor_ = 1;
        RowClick(table_.rowCount(), Modifier::Shift);
        setSelectAllCaption(kDeselectAllCaption);
    }
}

void Selection::deselectAllFromMenu() {
    Guard guard(QStringLiteral("mnuEditDeselectAll_Click"));
    emit mainTabRequested();
    RowClick(0, 0);
}

void Selection::selectAllFromMenu() {
    Guard guard(QStringLiteral("mnuEditSelectAll_Click"));
    emit mainTabRequested();
    toggleSelectAll();
}

}  // namespace mv
