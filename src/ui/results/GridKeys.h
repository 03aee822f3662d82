// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <Qt>

namespace mv {

// What a key pressed in the results grid asks for. The keys stand for the
// mouse: moving with Up/Down/Page Up/Page Down/Home/End clicks the new current
// row (with Shift, a Shift-click that extends from the anchor; with Ctrl, the
// current row moves alone), Space clicks the current row (Ctrl+Space a
// Ctrl-click), Enter double-clicks it, and the Menu key or Shift+F10 is a
// right-click on it. As in desktop file managers, Delete sends the selection to
// the trash and Shift+Delete deletes it for good.
struct GridKeyAction {
    enum Kind {
        None,       // not the grid's key
        Move,       // the current row moves, the selection stays
        Click,      // the current row moves and is clicked with mask
        Open,       // a double-click on row: selects it alone and opens its file
        Trash,      // the "Recycle &Bin" command
        Delete,     // the "&Delete" command
        SelectAll,  // Select All
        Menu,       // the Edit pop-up at row
    };
    Kind kind = None;
    int row = 0;
    int mask = 0;
};

// The action of key with modifiers, with current (0 for none) the current row
// of rows, and pageRows rows to a page.
GridKeyAction gridKeyAction(int key, Qt::KeyboardModifiers modifiers, int current, int rows,
                            int pageRows);

}  // namespace mv
