// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>

class QPalette;

namespace mv::gridcolours {

// The WCAG contrast ratio of two colours, from 1 (none) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// Whether the palette's grid background is a light one.
bool isLight(const QPalette& palette);

// The back colour of a selected row: the program's cyan where the grid is light,
// the palette's highlight where it is dark.
QColor selectionBar(const QPalette& palette);

// The text colour of a plain row, and of a row on the selection bar: the
// palette's own text colour for it when that is readable there (contrast 4.5 or
// more), otherwise black or white, whichever stands out more.
QColor rowText(const QPalette& palette);
QColor barText(const QPalette& palette);

}  // namespace mv::gridcolours
