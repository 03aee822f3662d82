// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace mv {

class ResultTable;

// The full path of row p's file: its directory, a "/" unless the directory
// already ends in one (the root), and its name, both as listed.
QString rowPath(const ResultTable& table, int p);

// Opens row p's file in the plain-text viewer, which runs as a process of its
// own with the path as its one argument. No viewer at all is reported with
// noViewerText(); one that cannot be started as an unexpected error.
void ViewFile(const ResultTable& table, int p);
QString noViewerText();

// The first selected row from the top; 0 when none is selected.
int firstSelectedRow(const ResultTable& table);

}  // namespace mv
