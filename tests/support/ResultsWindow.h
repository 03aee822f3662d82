// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <functional>
#include <vector>

#include "core/results/ResultTable.h"
#include "core/scan/ScanState.h"
#include "support/FakePlatform.h"
#include "ui/forms/MainWindow.h"
#include "ui/shell/MainShell.h"

namespace mv {
class MainScreenTab;
class ResultsGrid;
class ResultsView;
class WindowLayout;
}  // namespace mv

namespace mv::test {

// The main window started on fake services (a fresh configuration in a
// temporary program directory), shown on the offscreen platform. beforeLoad
// may change the fake services (the volumes offered, say) before start-up.
class ResultsWindow {
  public:
    explicit ResultsWindow(const std::function<void(FakePlatform&)>& beforeLoad = {});

    ResultsView& view();
    ResultsGrid& grid();
    WindowLayout& layout();
    ResultTable& table();
    MainScreenTab& main();
    // The run state of the window's scan session, for tests that act as if a
    // scan were running.
    ScanState& scanState();

    // Appends rows the way a scan shows them at once; the first rows of the run
    // show the grid.
    void addRows(const std::vector<RowValues>& rows);
    // n rows named "1", "2", ...
    void addRows(int n);
    // Sizes the window (twips) and waits until it is laid out.
    void resizeWindow(int width, int height);

    // The pixel point of this row in the grid's body, in the middle of column
    // box c, found from the grid's own numbers: the row's top is the scroll
    // value * 225 + 97 + (p - 1) * 225.
    QPoint rowPoint(int p, int column = 1) const;
    void clickRow(int p, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  Qt::MouseButton button = Qt::LeftButton);

    FakePlatform platform;
    MainWindow form;
    MainShell shell{form};
};

}  // namespace mv::test
