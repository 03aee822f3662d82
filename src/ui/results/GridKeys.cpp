// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/results/GridKeys.h"

#include <algorithm>
#include <optional>

#include "core/results/Selection.h"

namespace mv {

namespace {

// The row a movement key leads to, before clipping to the table; none for
// other keys.
std::optional<int> moveTarget(int key, int current, int rows, int pageRows) {
    switch (key) {
        case Qt::Key_Up:
            // Row 0 means no current row. Up and Page Up then lead to row 1, as Down does through
            // 0 + 1.
            return current == 0 ? 1 : current - 1;
        case Qt::Key_Down:
            return current + 1;
        case Qt::Key_PageUp:
            return current == 0 ? 1 : current - pageRows;
        case Qt::Key_PageDown:
            return current + pageRows;
        case Qt::Key_Home:
            return 1;
        case Qt::Key_End:
            return rows;
        default:
            return std::nullopt;
    }
}

}  // namespace

GridKeyAction gridKeyAction(int key, Qt::KeyboardModifiers modifiers, int current, int rows,
                            int pageRows) {
    using Kind = GridKeyAction::Kind;
    // An empty table has no row to act on, and the clamp to 1..rows below needs rows to be at
    // least 1.
    if (rows <= 0)
        return {};
    current = std::clamp(current, 0, rows);
    // Drops the other modifier bits, such as the keypad one, so that Enter on the numeric keypad
    // still compares equal to NoModifier.
    const Qt::KeyboardModifiers mods =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool shift = mods.testFlag(Qt::ShiftModifier);
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    if (mods.testFlag(Qt::AltModifier) || mods.testFlag(Qt::MetaModifier))
        return {};
    // The keys that act on the current row fall back to the first row when there is none.
    const int here = current == 0 ? 1 : current;

    // The page size is raised to 1 so that a page key still moves. With row 95 of 100 current and
    // 20 rows to a page, Page Down aims at 115 and is clipped to 100.
    if (const auto target = moveTarget(key, current, rows, std::max(pageRows, 1))) {
        const int row = std::clamp(*target, 1, rows);
        // Shift is tested before Ctrl, so Ctrl+Shift with a movement key extends the selection
        // like Shift alone.
        if (shift)
            return {Kind::Click, row, Modifier::Shift};
        if (ctrl)
            return {Kind::Move, row, 0};
        return {Kind::Click, row, 0};
    }
    switch (key) {
        case Qt::Key_Space:
            // With both Shift and Ctrl held neither branch applies, and the last line returns None
            // because mods is not empty.
            if (shift && !ctrl)
                return {Kind::Click, here, Modifier::Shift};
            if (ctrl && !shift)
                return {Kind::Click, here, Modifier::Ctrl};
            return mods == Qt::NoModifier ? GridKeyAction{Kind::Click, here, 0} : GridKeyAction{};
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return mods == Qt::NoModifier ? GridKeyAction{Kind::Open, here, 0} : GridKeyAction{};
        case Qt::Key_Delete:
            // The row stays 0 because these commands work on the selection, not on one row.
            if (mods == Qt::NoModifier)
                return {Kind::Trash, 0, 0};
            return mods == Qt::ShiftModifier ? GridKeyAction{Kind::Delete, 0, 0} : GridKeyAction{};
        case Qt::Key_A:
            return mods == Qt::ControlModifier ? GridKeyAction{Kind::SelectAll, 0, 0}
                                               : GridKeyAction{};
        case Qt::Key_Menu:
            return mods == Qt::NoModifier ? GridKeyAction{Kind::Menu, here, 0} : GridKeyAction{};
        case Qt::Key_F10:
            return mods == Qt::ShiftModifier ? GridKeyAction{Kind::Menu, here, 0} : GridKeyAction{};
        default:
            return {};
    }
}

}  // namespace mv
