// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPoint>

#include "core/results/Results.h"
#include "ui/results/ResultsGrid.h"
#include "ui/results/WindowLayout.h"

namespace mv {

class MainWindow;

// The results as the main window shows them: the result table with its
// selection and sorts, the grid that draws it, and the window layout around
// it. Binds the selection, the Edit menu, the SelectAll button, the header
// clicks and the file viewer to the window's controls.
//
// What a scan uses, in its order: layout().showResults() when it starts;
// results().table().EmptyListBox(); after each appended row that it shows at
// once grid().LayOutAllRows() and grid().setColumnBoxesVisible(true) (or once
// at its end when it shows none while running); at its end grid().setColumnBoxesVisible(rows > 0),
// layout().setEditMenuEnabled(...), grid().ResizeScrollBars(), and
// results().sortAfterScanFinished(). A removal run ends with
// results().RefreshListBox() and layout().arrange().
class ResultsView : public QObject {
    Q_OBJECT
  public:
    explicit ResultsView(MainWindow& form, QObject* parent = nullptr);

    Results& results() { return results_; }
    ResultsGrid& grid() { return grid_; }
    WindowLayout& layout() { return layout_; }

  private:
    void attachSelection();
    void attachEditMenu();

    MainWindow& form_;
    Results results_;
    ResultsGrid grid_;
    WindowLayout layout_;
    // Where the last row press happened: the Edit menu pops up there.
    QPoint lastPress_;
};

}  // namespace mv
