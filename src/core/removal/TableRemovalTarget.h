// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

#include "core/removal/RemovalRun.h"

namespace mv {

class Results;

// What a removal run changes outside the result table: the scan summary's
// totals and the layout of the window. Any hook left empty does nothing.
struct RemovalHooks {
    std::function<Status()> dropListedFile;  // the listed-file count drops by one
    std::function<Status(qint64)> dropListedAllocated;
    std::function<void()> formResize;        // lays out the window after compaction
    std::function<void()> reconcileSummary;  // rewrites the scan summary
    std::function<void()> resizeCells;       // applies the widths of columns 1 to 7 again
    std::function<void(int, int)> progress;  // done of total files handed over so far
};

// The window's result table as a removal run sees it: rows, selected flags and
// removal marks from Results, the totals and layout through the hooks.
class TableRemovalTarget : public RemovalTarget {
  public:
    TableRemovalTarget(Results& results, const RemovalHooks& hooks);

    int rowCount() override;
    bool isSelected(int row) override;
    int selectedCount() override;
    int singleSelectionRow() override;
    RemovalRow row(int row) override;
    Status dropListedFile() override;
    Status dropListedAllocated(qint64 bytes) override;
    void markDeleted(int row) override;
    void compact() override;
    void reconcileSummary() override;
    void showProgress(int done, int total) override;

  private:
    Results& results_;
    const RemovalHooks& hooks_;
};

}  // namespace mv
