// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ResultsWindow.h"

#include "ui/assist/WelcomeScreen.h"

#include <QTest>

#include "support/ResultRows.h"
#include "ui/forms/Twips.h"
#include "ui/results/GridBody.h"
#include "ui/results/ResultsView.h"
#include "ui/scan/ScanRun.h"

namespace mv::test {

// Starts the main window on fake services and gives tests short ways to its parts, its rows and
// its mouse input. The members are built in the order platform, form, shell, so the services are
// installed before a window exists. The locale is pinned and beforeLoad applied ahead of
// loadWindow, so that start-up already sees both. The accessors reach the grid, layout and table
// through the shell's results view, and the row helpers build on them.
ResultsWindow::ResultsWindow(const std::function<void(FakePlatform&)>& beforeLoad) {
    pinUsLocale();
    if (beforeLoad)
        beforeLoad(platform);
    shell.loadWindow({});
    // Closed as a user would before working in the main window.
    shell.welcome().unload();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
}

ResultsView& ResultsWindow::view() {
    return shell.resultsView();
}

ResultsGrid& ResultsWindow::grid() {
    return view().grid();
}

WindowLayout& ResultsWindow::layout() {
    return view().layout();
}

ResultTable& ResultsWindow::table() {
    return view().results().table();
}

MainScreenTab& ResultsWindow::main() {
    return *form.mainScreen;
}

// The rows are laid out after each append, not once at the end; a refused row ends the loop and
// the rest are dropped.
void ResultsWindow::addRows(const std::vector<RowValues>& rows) {
    layout().showResults();
    for (const RowValues& row : rows) {
        if (!table().AppendRow(row))
            return;
        grid().LayOutAllRows();
    }
}

void ResultsWindow::addRows(int n) {
    std::vector<RowValues> rows;
    // The count is read before any row is appended, so the names go on from it: with 3 rows
    // present, n = 2 adds "4" and "5".
    for (int i = 1; i <= n; ++i)
        rows.push_back(rowValues(QString::number(table().rowCount() + i)));
    addRows(rows);
}

void ResultsWindow::resizeWindow(int width, int height) {
    twips::place(&form, twips::left(&form), twips::top(&form), width, height);
    QTRY_COMPARE(twips::geometry(&form).size(), QSize(width, height));
    QCoreApplication::processEvents();
}

ScanState& ResultsWindow::scanState() {
    return shell.scanRun().session().state();
}

QPoint ResultsWindow::rowPoint(int p, int column) const {
    ResultsGrid& g = const_cast<ResultsWindow*>(this)->grid();
    const int x = g.headerLeft(column) + g.headerWidth(column) / 2;
    // In twips, with 112 as about half the row height of 225. For p = 3 at scroll value 0 this is
    // 97 + 450 + 112 = 659; at scroll value 2 it is 450 more, 1109.
    const int y = g.verticalValue() * 225 + 97 + (p - 1) * 225 + 112;
    return QPoint(twips::toPixels(x), twips::toPixels(y));
}

void ResultsWindow::clickRow(int p, Qt::KeyboardModifiers modifiers, Qt::MouseButton button) {
    QTest::mouseClick(grid().body(), button, modifiers, rowPoint(p));
}

}  // namespace mv::test
