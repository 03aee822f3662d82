#pragma once

#include <QPoint>
#include <vector>

#include "forms/Form1.h"
#include "results/ResultTable.h"
#include "shell/MainShell.h"
#include "support/FakePlatform.h"

namespace mv {
class MainScreenTab;
class ResultsGrid;
class ResultsView;
class WindowLayout;
}  // namespace mv

namespace mv::test {

// The main window started on fake services (a fresh configuration in a
// temporary program directory), shown on the offscreen platform.
class ResultsWindow {
  public:
    ResultsWindow();

    ResultsView& view();
    ResultsGrid& grid();
    WindowLayout& layout();
    ResultTable& table();
    MainScreenTab& main();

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
    Form1 form;
    MainShell shell{form};
};

}  // namespace mv::test
