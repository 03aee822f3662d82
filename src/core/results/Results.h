// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "core/results/ResultTable.h"
#include "core/results/Selection.h"

namespace mv {

// The result table with its selection and its sort state, kept by the main
// window for the whole run, and the commands that touch more than one of them:
// the header click that sorts and the compaction after a removal run. A sort
// runs to its end without yielding to the window (it takes milliseconds), so no
// row click, removal or scan can arrive while rows move.
class Results : public QObject {
    Q_OBJECT
  public:
    explicit Results(QObject* parent = nullptr);

    ResultTable& table() { return table_; }
    const ResultTable& table() const { return table_; }
    Selection& selection() { return selection_; }
    const Selection& selection() const { return selection_; }

    // While it answers true (a scan runs), header clicks and row clicks do nothing.
    void setScanRunning(std::function<bool()> scanRunning);
    bool scanRunning() const { return scanRunning_ && scanRunning_(); }

    // The header clicked last (1..7; 0 for none) and the order it sorted in.
    int sortColumn() const { return sortColumn_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }
    bool sortAfterScan() const { return sortAfterScan_; }
    bool sortRunning() const { return sortRunning_; }

    // The closing sort of a scan: largest files first.
    void sortAfterScanFinished();
    // A click on header index 1..7. sizingPointer: the mouse rests in a column's
    // edge zone, where a click is meant to resize.
    void headerClicked(int index, bool sizingPointer = false);
    // Compaction after a removal run has marked the rows whose files are gone.
    void RefreshListBox();

  signals:
    // The window shows the busy pointer while a sort runs.
    void busyChanged(bool busy);
    // The cell widths of columns 1 to 7 must be applied again.
    void cellsResizeRequested();

  private:
    ResultTable table_;
    Selection selection_;
    std::function<bool()> scanRunning_;
    int sortColumn_ = 0;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    bool sortAfterScan_ = false;
    bool sortRunning_ = false;
};

}  // namespace mv
