// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace mv {

class GridBody;

// The results grid as screen readers (AT-SPI) see it: a table of the six named
// columns with one row per shown result row. Its cells give their whole texts
// and the row's selected state, the header buttons are its column headers
// (pressing one sorts), and the current row's first cell is its current cell.
// The strip that holds the grid shows only the table and the visible message
// label, not the header copies and the drag line that only serve the mouse.
//
// The grid calls these as it changes. Without an assistive tool listening the
// events go nowhere; only cells a tool or an event asked for are ever made.
namespace gridaccess {

// Installs the interfaces above (once per process).
void install();
// The current row moved or the grid took the focus: the focus event for its
// current cell.
void currentCellChanged(GridBody* body);
// Texts or selected flags of rows first..last (1-based) changed.
void rowsChanged(GridBody* body, int first, int last);
// The number of shown rows changed, or rows moved.
void rowsReset(GridBody* body);

}  // namespace gridaccess

}  // namespace mv
