// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

namespace mv {

// The result table is sorted the way a selection sort with strict comparisons
// and swaps leaves it: for each position i in turn, the leftmost extreme key of
// positions i..n is swapped into i. That order is not stable (a swap carries the
// displaced row past rows with equal keys), and the grid must show exactly it.
// These functions give that order in O(n log n) instead of the sort's n^2/2
// comparisons.

// The order the selection sort leaves the keys in: element k is the index (into
// keys) of the key that ends at place k. Ascending moves the smallest key up
// first, descending the largest.
std::vector<int> selectionSortOrder(const std::vector<qint64>& keys, bool descending);

// Whole numbers that order the texts as the user's locale collates them, case
// ignored: texts that collate equal get equal numbers.
std::vector<qint64> collationRanks(const std::vector<QString>& texts);

}  // namespace mv
