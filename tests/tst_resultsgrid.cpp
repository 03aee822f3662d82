// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFrame>
#include <QLabel>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "support/ResultRows.h"
#include "support/ResultsWindow.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/Twips.h"
#include "ui/results/GridBody.h"
#include "ui/results/HeaderButton.h"
#include "ui/results/ResultsView.h"

using namespace mv;

namespace {

// Sizes the tab control so that the grid frame gets this size and lays out the
// Main Screen tab, as a resize of the window does.
void sizeFrame(test::ResultsWindow& w, int width, int height) {
    // The grid frame ends up 240 twips narrower and 1545 shorter than the tab control, so a 9590
    // by 3000 frame takes a control of 9830 by 4545. The frame gets its size from the layout, so
    // LayoutTab has to run after the resize.
    twips::resize(w.form.tabs, width + 240, height + 1545);
    w.layout().LayoutTab(MainWindow::MainScreen);
}

QPoint headerPoint(int x) {
    return QPoint(twips::toPixels(x), twips::toPixels(150));
}

// A pointer movement sent to the widget itself (the test functions move the
// platform's cursor, which reports nothing when it is already there).
void movePointer(QWidget* widget, QPoint point, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// The pointer comes to fromX (twips from the header's left edge), is pressed,
// moves to toX and is released there.
void dragHeader(ResultsGrid& grid, int i, int fromX, int toX) {
    HeaderButton* header = grid.header(i);
    // The approach without a button comes first because it lets the header set its sizing pointer
    // for this position before the press. Both x values are measured from the header's own left
    // edge, so toX may be negative or beyond its width.
    movePointer(header, headerPoint(fromX));
    QTest::mousePress(header, Qt::LeftButton, Qt::NoModifier, headerPoint(fromX));
    movePointer(header, headerPoint(toX), Qt::LeftButton);
    QTest::mouseRelease(header, Qt::LeftButton, Qt::NoModifier, headerPoint(toX));
}

QList<int> headerWidths(const ResultsGrid& grid) {
    QList<int> widths;
    for (int i = 1; i <= 6; ++i)
        widths << grid.headerWidth(i);
    return widths;
}

// Headers lie edge to edge, each column box under its header, the strip as
// wide as all seven.
// The region a widget has painted since it was watched.
class PaintedRegion : public QObject {
  public:
    explicit PaintedRegion(QWidget* widget) { widget->installEventFilter(this); }
    QRegion region;

  protected:
    // Returns false so that the widget still gets the event and paints itself. Regions are in the
    // widget's own pixels and add up over several paint events, as new rows may be painted in
    // pieces.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// Walks the headers from the left and adds up their widths: each one must start at the sum so far,
// and the final sum must be the strip's width. A failed QCOMPARE marks the test as failed but
// returns just from this function, so the calling test runs on.
void verifyColumnsFollowHeaders(const ResultsGrid& grid) {
    int left = 0;
    for (int i = 1; i <= ResultsGrid::kHeaders; ++i) {
        QCOMPARE(grid.headerLeft(i), left);
        const QRect box = grid.body()->columnBox(i);
        QCOMPARE(box.left(), grid.headerLeft(i));
        QCOMPARE(box.width(), grid.headerWidth(i));
        QCOMPARE(twips::geometry(grid.headerCopy(i)), twips::geometry(grid.header(i)));
        left += grid.headerWidth(i);
    }
    QCOMPARE(twips::width(grid.strip()), left);
}

std::vector<RowValues> sizedRows(std::initializer_list<qint64> sizes) {
    std::vector<RowValues> rows;
    int n = 0;
    for (qint64 size : sizes)
        rows.push_back(test::rowValues(QString::number(++n), size));
    return rows;
}

QStringList names(const ResultTable& table) {
    QStringList out;
    for (int p = 1; p <= table.rowCount(); ++p)
        out << table.plainText(p, Column::FileName);
    return out;
}

}  // namespace

// The tests open a new ResultsWindow each, work it mostly by mouse, keys or scroll bar actions,
// and then read the grid's numbers. Sizes are in twips unless an event or an image needs a pixel
// point. Headers, columns and rows count from 1, and column 7 is the filler behind the six data
// columns.
class ResultsGridTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs before each test and data row. Fixing 15 twips to the pixel makes the expected numbers
    // independent of the screen's resolution: a row of 225 twips is 15 pixels, and a step of 150
    // is 10.
    void init() { twips::overridePerPixel(15); }

    void headerBar() {
        test::ResultsWindow w;
        const ResultsGrid& grid = w.grid();
        const QStringList captions{
            "File &Name", "File Si&ze", "A&llocated", "Locat&ion", "Date/&Time", "Attrib&ute", ""};
        const QList<int> widths{1815, 1575, 1575, 2115, 2015, 1815};
        // Each left is the sum of the widths before it: 1815, then 1815 + 1575 = 3390, up to
        // 10910, where the filler begins. That is why there are seven lefts but six widths.
        const QList<int> lefts{0, 1815, 3390, 4965, 7080, 9095, 10910};
        for (int i = 1; i <= 7; ++i) {
            QCOMPARE(grid.header(i)->objectName(), QStringLiteral("Command1(%1)").arg(i));
            QCOMPARE(grid.header(i)->text(), captions[i - 1]);
            QCOMPARE(grid.headerCopy(i)->text(), captions[i - 1]);
            QVERIFY(grid.headerCopy(i)->isHidden());
            QCOMPARE(grid.headerLeft(i), lefts[i - 1]);
            QCOMPARE(twips::top(grid.header(i)), 0);
            QCOMPARE(twips::height(grid.header(i)), 300);
            QCOMPARE(grid.header(i)->font().families().first(), QStringLiteral("Liberation Sans"));
            QCOMPARE(grid.header(i)->font().pointSize(), 9);
        }
        QCOMPARE(headerWidths(grid), widths);
        // The filler reaches the strip's right edge.
        QCOMPARE(grid.headerLeft(7) + grid.headerWidth(7), twips::width(grid.strip()));
        verifyColumnsFollowHeaders(grid);
        QCOMPARE(
            twips::geometry(w.main().noFilesMessage),
            QRect(0, 305, twips::width(w.main().gridFrame), twips::height(w.main().gridFrame)));
        QCOMPARE(w.main().noFilesMessage->parentWidget(), grid.strip());
    }

    void columnDrags_data() {
        QTest::addColumn<int>("header");
        QTest::addColumn<int>("fromX");
        QTest::addColumn<int>("toX");
        QTest::addColumn<int>("resized");
        QTest::addColumn<int>("width");
        // The new width is where the pointer is let go, not the old width plus the distance moved:
        // File Name dragged from 1800 to 2505 becomes 2505, though 1815 + 705 would be 2520.
        // Widths are held between 500 and 32000.
        QTest::newRow("File Size's right edge to 300: the lower limit")
            << 2 << 1560 << 300 << 2 << 500;
        QTest::newRow("File Size's right edge to 40000: the upper limit")
            << 2 << 1560 << 40000 << 2 << 32000;
        QTest::newRow("File Name's right edge to 2505") << 1 << 1800 << 2505 << 1 << 2505;
        // A left edge belongs to the column before it. Released at -1995, the edge would leave
        // Allocated 1575 - 1995 = -420 twips, so the lower limit of 500 applies.
        QTest::newRow("Location's left edge 2000 to the left: Allocated at its lower limit")
            << 4 << 30 << -1995 << 3 << 500;
        QTest::newRow("Location's left edge to the right widens Allocated")
            << 4 << 30 << 405 << 3 << 1575 + 405;
        QTest::newRow("the filler's left edge widens Attribute")
            << 7 << 30 << 615 << 6 << 1815 + 615;
    }
    void columnDrags() {
        QFETCH(int, header);
        QFETCH(int, fromX);
        QFETCH(int, toX);
        QFETCH(int, resized);
        QFETCH(int, width);
        test::ResultsWindow w;
        w.addRows(3);
        QList<int> expected = headerWidths(w.grid());
        expected[resized - 1] = width;
        dragHeader(w.grid(), header, fromX, toX);
        QCOMPARE(headerWidths(w.grid()), expected);
        verifyColumnsFollowHeaders(w.grid());
        // Header 5 covers two cells, Date and Time, so its width is not that of a single cell;
        // dateTimeNarrowedTo950 checks the split.
        if (resized != 5) {
            const Column cells[] = {Column::FileName, Column::FileSize, Column::Allocated,
                                    Column::Location, Column::Date,     Column::Attribute};
            QCOMPARE(w.grid().body()->cellWidth(cells[resized - 1]), width);
        }
        QVERIFY(!w.grid().dragging());
        // A drag also presses and releases a button, which must not be taken for a click that
        // sorts. Column 0 stands for not sorted yet.
        QCOMPARE(w.view().results().sortColumn(), 0);
    }

    void dragShowsTheLineAndTheHeadersCopy() {
        test::ResultsWindow w;
        w.addRows(3);
        ResultsGrid& grid = w.grid();
        HeaderButton* header = grid.header(3);
        movePointer(header, headerPoint(1560));
        QCOMPARE(header->cursor().shape(), Qt::SizeHorCursor);
        QTest::mousePress(header, Qt::LeftButton, Qt::NoModifier, headerPoint(1560));
        QVERIFY(grid.dragging());
        QVERIFY(grid.dragLine()->isVisible());
        QVERIFY(grid.headerCopy(3)->isVisible());
        // On the press the line stands at the column's edge, 3390 + 1575 = 4965, although the
        // pointer is 15 twips short of it. From the first movement on it follows the pointer.
        QCOMPARE(twips::left(grid.dragLine()), 3390 + 1575);
        QCOMPARE(twips::width(grid.dragLine()), 15);
        movePointer(header, headerPoint(600), Qt::LeftButton);
        QCOMPARE(twips::left(grid.dragLine()), 3390 + 600);
        QTest::mouseRelease(header, Qt::LeftButton, Qt::NoModifier, headerPoint(600));
        QVERIFY(grid.dragLine()->isHidden());
        QVERIFY(grid.headerCopy(3)->isHidden());
        QVERIFY(w.form.tabs->isAncestorOf(w.form.focusWidget()));
        QCOMPARE(grid.headerWidth(3), 600);

        // Back in the middle of the header the pointer is the plain one.
        movePointer(header, headerPoint(300));
        QVERIFY(!grid.showsSizingPointer(3));
    }

    void pressesThatResizeNothing() {
        test::ResultsWindow w;
        w.addRows(3);
        ResultsGrid& grid = w.grid();
        const QList<int> before = headerWidths(grid);
        const int fillerWidth = grid.headerWidth(7);
        dragHeader(grid, 7, fillerWidth - 30, fillerWidth + 900);
        QCOMPARE(headerWidths(grid), before);
        QCOMPARE(grid.headerWidth(7), fillerWidth);

        // File Name's left zone is no edge: the pointer keeps its shape there,
        // and a press with the sizing pointer still left from its right edge
        // resizes nothing.
        movePointer(grid.header(1), headerPoint(1800));
        QVERIFY(grid.showsSizingPointer(1));
        dragHeader(grid, 1, 30, 900);
        QCOMPARE(headerWidths(grid), before);
        QVERIFY(!grid.dragging());

        // A press that resized nothing must not leave the grid in a state that blocks later drags,
        // so a real edge is tried last.
        dragHeader(grid, 2, 1560, 2010);
        QCOMPARE(grid.headerWidth(2), 2010);
        verifyColumnsFollowHeaders(grid);
    }

    void aPressInAnEdgeZoneNeverSorts() {
        test::ResultsWindow w;
        w.addRows(sizedRows({100, 300, 200}));
        HeaderButton* size = w.grid().header(2);
        // 1515 is 60 twips short of the right edge at 1575 and still in its zone. A press and
        // release there counts as a drag without movement, so it sets a width and leaves the sort
        // alone.
        movePointer(size, headerPoint(1515));
        QTest::mouseClick(size, Qt::LeftButton, Qt::NoModifier, headerPoint(1515));
        QCOMPARE(w.view().results().sortColumn(), 0);
        QCOMPARE(names(w.table()), (QStringList{"1", "2", "3"}));
        // The release sets the edge where the pointer is.
        QCOMPARE(w.grid().headerWidth(2), 1515);

        movePointer(size, headerPoint(600));
        QTest::mouseClick(size, Qt::LeftButton, Qt::NoModifier, headerPoint(600));
        QCOMPARE(w.view().results().sortColumn(), 2);
        // Ascending by size is 100, 200, 300, which are rows 1, 3 and 2.
        QCOMPARE(names(w.table()), (QStringList{"1", "3", "2"}));
    }

    void headerAcceleratorsSort() {
        test::ResultsWindow w;
        w.addRows(sizedRows({100, 300, 200}));
        w.form.activateWindow();
        // Shortcuts work just in the active window, so a key sent before activation could be lost.
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        // A mnemonic presses its button briefly, then clicks.
        QTest::keyClick(&w.form, Qt::Key_Z, Qt::AltModifier);
        QTRY_COMPARE(w.view().results().sortColumn(), 2);
        QCOMPARE(names(w.table()), (QStringList{"1", "3", "2"}));
        QTest::keyClick(&w.form, Qt::Key_N, Qt::AltModifier);
        QTRY_COMPARE(w.view().results().sortColumn(), 1);
    }

    void dateTimeNarrowedTo950() {
        test::ResultsWindow w;
        w.addRows(2);
        const GridBody* body = w.grid().body();
        QCOMPARE(body->cellLeft(Column::Time), 900);
        QCOMPARE(body->cellWidth(Column::Time), 2015 - 900);
        dragHeader(w.grid(), 5, 2000, 945);
        QCOMPARE(w.grid().headerWidth(5), 945);
        QCOMPARE(body->cellLeft(Column::Time), 900);
        // 945 - 900 leaves 45 twips, so Time is held at its least width of 100 and reaches past
        // the header's edge at 945, to 1000.
        QCOMPARE(body->cellWidth(Column::Time), 100);
        QCOMPARE(body->cellLeft(Column::Date), 0);
        QCOMPARE(body->cellWidth(Column::Date), 900);
    }

    // The maximum is the whole rows in the frame minus the rows minus 2: 13 - 10 - 2 = 1 and 13 -
    // 40 - 2 = -29. The position starts at 1 and goes down as the list scrolls on, so the bar is
    // needed once the maximum is 1 or less; nine rows give 2 and hide it.
    void verticalBar_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<bool>("shown");
        // A 3,000-high frame holds 13 whole rows.
        QTest::newRow("10 rows") << 10 << 1 << true;
        QTest::newRow("9 rows: all fit") << 9 << 2 << false;
        QTest::newRow("40 rows") << 40 << -29 << true;
        QTest::newRow("no rows") << 0 << 11 << false;
    }
    void verticalBar() {
        QFETCH(int, rows);
        QFETCH(int, maximum);
        QFETCH(bool, shown);
        test::ResultsWindow w;
        w.layout().showResults();
        sizeFrame(w, 9590, 3000);
        w.addRows(rows);
        w.grid().ResizeScrollBars();
        QCOMPARE(twips::height(w.main().gridFrame), 3000);
        QCOMPARE(w.grid().verticalMax(), maximum);
        QCOMPARE(w.main().verticalScrollBar->isHidden(), !shown);
        QCOMPARE(w.grid().verticalValue(), 1);
        QCOMPARE(twips::left(w.main().verticalScrollBar), 9590 - 280);
        if (shown) {
            // The horizontal bar shows too: the six columns end past 9530.
            QCOMPARE(twips::height(w.main().verticalScrollBar), 3000 - 250);
            QCOMPARE(w.main().verticalScrollBar->pageStep(), 13 - 4);
        }
        QCOMPARE(w.grid().body()->columnBox(1).height(), std::max(3000, rows * 225));
    }

    void horizontalBar_data() {
        QTest::addColumn<int>("frameWidth");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("barWidth");
        QTest::addColumn<bool>("corner");
        // The usable width is the frame's less 60, and the six columns end at 10910. A frame of
        // 11070 leaves 11010, so 100 twips are spare and the bar stays away; 10970 leaves exactly
        // 10910, and that already shows it.
        QTest::newRow("six columns end 100 inside the usable width")
            << 11070 << 3 << false << 0 << 0 << false;
        QTest::newRow("six columns end at the usable width: horizontal only")
            << 10970 << 3 << true << -(11135 - 10970) - 80 + 220 << 10970 - 60 << false;
        QTest::newRow("narrow frame, horizontal only")
            << 10510 << 3 << true << -(11135 - 10510) - 80 + 220 << 10510 - 60 << false;
        // Thirty rows bring in the vertical bar as well. The maximum then lacks the 220 added in
        // the two rows above, -705 instead of -485, so the strip can move 220 further left, and
        // the bar is shortened to 10235, which leaves room for the corner.
        QTest::newRow("narrow frame, both bars")
            << 10510 << 30 << true << -(11135 - 10510) - 80 << 10510 + 240 - 515 << true;
    }
    void horizontalBar() {
        QFETCH(int, frameWidth);
        QFETCH(int, rows);
        QFETCH(bool, shown);
        QFETCH(int, maximum);
        QFETCH(int, barWidth);
        QFETCH(bool, corner);
        test::ResultsWindow w;
        w.layout().showResults();
        sizeFrame(w, frameWidth, 3000);
        w.addRows(rows);
        QScrollBar* bar = w.main().horizontalScrollBar;
        QCOMPARE(bar->isHidden(), !shown);
        QCOMPARE(twips::left(w.grid().strip()), 0);
        QCOMPARE(w.main().scrollCorner->isHidden(), !corner);
        if (!shown)
            return;
        QCOMPARE(w.grid().horizontalMax(), maximum);
        QCOMPARE(twips::geometry(bar).topLeft(), QPoint(150, 960 + 3000 - 250));
        QCOMPARE(twips::width(bar), barWidth);
        QCOMPARE(bar->pageStep(), frameWidth - 60);
        QCOMPARE(bar->singleStep(), 150);
        if (corner) {
            QCOMPARE(twips::geometry(w.main().scrollCorner).topLeft(),
                     QPoint(frameWidth - 280 + 150, 960 + 3000 - 250 + 30));
        }
    }

    void verticalScrollingMovesWholeRows() {
        test::ResultsWindow w;
        w.layout().showResults();
        sizeFrame(w, 9590, 3000);
        w.addRows(40);
        QScrollBar* bar = w.main().verticalScrollBar;
        const GridBody* body = w.grid().body();
        // The top of the boxes is position * 225 + 97, so 1 gives 322 and 0 gives 97: one step is
        // one row.
        QCOMPARE(body->columnBox(1).top(), 322);

        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(w.grid().verticalValue(), 0);
        for (int c = 1; c <= 7; ++c)
            QCOMPARE(body->columnBox(c).top(), 97);
        w.clickRow(2);
        QVERIFY(w.table().isSelected(2));

        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(w.grid().verticalValue(), 0 - (13 - 4));

        // At the bottom the last row ends at (H / 225 - 2) * 225 + 97.
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        QCOMPARE(w.grid().verticalValue(), -29);
        QCOMPARE(body->columnBox(1).top() + 40 * 225, (13 - 2) * 225 + 97);
        w.clickRow(40);
        QCOMPARE(w.view().results().selection().selectionAnchor(), 40);

        // While the thumb is dragged the filler column follows only at the end.
        bar->setSliderDown(true);
        // The bar's own value runs the opposite way to verticalValue(): five less on the bar takes
        // the position from -29 up to -24.
        bar->setValue(bar->value() - 5);
        QCOMPARE(body->columnBox(1).top(), -24 * 225 + 97);
        QCOMPARE(body->columnBox(7).top(), -29 * 225 + 97);
        bar->setSliderDown(false);
        QCOMPARE(body->columnBox(7).top(), -24 * 225 + 97);

        // The wheel over the rows turns the bar.
        QWheelEvent wheel(QPointF(50, 50), w.grid().body()->mapToGlobal(QPointF(50, 50)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.grid().body(), &wheel);
        // How far one notch scrolls depends on the system's settings, so just the direction and
        // the whole-row placing are checked.
        QVERIFY(w.grid().verticalValue() > -24);
        QCOMPARE(body->columnBox(1).top(), w.grid().verticalValue() * 225 + 97);
    }

    void aSmallerRangeMovesTheRowsIntoView() {
        test::ResultsWindow w;
        w.layout().showResults();
        sizeFrame(w, 9590, 3000);
        w.addRows(40);
        w.main().verticalScrollBar->triggerAction(QAbstractSlider::SliderToMaximum);
        for (int p = 6; p <= 40; ++p)
            w.table().markRemoved(p);
        w.view().results().RefreshListBox();
        w.grid().LayOutAllRows();
        // Five rows give 13 - 5 - 2 = 6, so there is nothing left to scroll and the position has
        // to come back from -29 to 1. Kept at -29, it would leave the rows above the frame, out of
        // sight.
        QCOMPARE(w.grid().verticalMax(), 13 - 5 - 2);
        QCOMPARE(w.grid().verticalValue(), 1);
        QCOMPARE(w.grid().body()->columnBox(1).top(), 322);
        QVERIFY(w.main().verticalScrollBar->isHidden());
    }

    void horizontalScrollingMovesTheWholeStrip() {
        test::ResultsWindow w;
        w.addRows(3);
        QScrollBar* bar = w.main().horizontalScrollBar;
        QVERIFY(!bar->isHidden());
        const QPoint headerBefore = w.grid().header(2)->mapTo(w.main().gridFrame, QPoint());
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(w.grid().horizontalValue(), -150);
        QCOMPARE(twips::left(w.grid().strip()), -150);
        QCOMPARE(w.grid().header(2)->mapTo(w.main().gridFrame, QPoint()),
                 headerBefore - QPoint(twips::toPixels(150), 0));
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        QCOMPARE(twips::left(w.grid().strip()), w.grid().horizontalMax());

        // Once everything fits, the strip goes back to the left.
        w.resizeWindow(12000, 7005);
        QVERIFY(bar->isHidden());
        QCOMPARE(twips::left(w.grid().strip()), 0);
    }

    void selectedRowIsOneCyanBar() {
        test::ResultsWindow w;
        w.addRows(3);
        w.clickRow(2);
        const QImage image = w.grid().body()->grab().toImage();
        const QColor cyan(0, 255, 255);
        const QColor white = w.grid().body()->palette().color(QPalette::Base);
        // Right ends of the cells, clear of their texts, and inside the filler.
        for (int c = 1; c <= 7; ++c) {
            // The filler may end at or past the image's edge, so x is capped two pixels inside it.
            // Both rows are read at the same x, which makes the row the sole difference.
            const int x = twips::toPixels(w.grid().headerLeft(c) + w.grid().headerWidth(c)) - 2;
            const QPoint selected(std::min(x, image.width() - 2), w.rowPoint(2, c).y());
            const QPoint plain(selected.x(), w.rowPoint(1, c).y());
            QCOMPARE(image.pixelColor(selected), cyan);
            QCOMPARE(image.pixelColor(plain), white);
        }
    }

    void rowsShowOnceTheyArePlaced() {
        test::ResultsWindow w;
        w.layout().showResults();
        // Rows appended without being placed (a scan that shows none while it
        // runs) take no clicks.
        QVERIFY(w.table().AppendRow(test::rowValues("a")));
        QVERIFY(w.table().AppendRow(test::rowValues("b")));
        w.clickRow(1);
        QVERIFY(!w.table().isSelected(1));
        w.grid().LayOutAllRows();
        QCOMPARE(w.grid().body()->placedRows(), 2);
        w.clickRow(1);
        QVERIFY(w.table().isSelected(1));

        w.grid().setColumnBoxesVisible(false);
        QVERIFY(!w.grid().columnBoxesVisible());
        w.clickRow(2);
        QVERIFY(!w.table().isSelected(2));
        // Emptying the table must reset the placed count by itself, without another layout call; a
        // count left at 2 would stand for rows that no longer exist.
        w.table().EmptyListBox();
        QCOMPARE(w.grid().body()->placedRows(), 0);
    }

    void rowsPlacedDuringAScanArePainted() {
        test::ResultsWindow w;
        w.addRows(2);
        // Lets the paints still due for the first two rows happen before the watch starts, or they
        // could be mistaken for those of the new rows.
        QTest::qWait(50);
        PaintedRegion painted(w.grid().body());
        QVERIFY(w.table().AppendRow(test::rowValues("c")));
        QVERIFY(w.table().AppendRow(test::rowValues("d")));
        w.grid().LayOutAllRows();
        QTRY_VERIFY(!painted.region.isEmpty());
        // Every column of the new rows in view, from their top line to their
        // bottom one.
        const QRegion inView = w.grid().body()->visibleRegion();
        int checked = 0;
        for (int p : {3, 4}) {
            for (int c = 1; c <= 7; ++c) {
                const QPoint middle = w.rowPoint(p, c);
                // A row is 225 twips, or 15 pixels, high, so 7 up and 7 down from its middle reach
                // its first and last pixel lines.
                for (int dy : {-7, 0, 7}) {
                    if (!inView.contains(middle + QPoint(0, dy)))
                        continue;
                    ++checked;
                    QVERIFY2(painted.region.contains(middle + QPoint(0, dy)),
                             qPrintable(QStringLiteral("row %1 column %2").arg(p).arg(c)));
                }
            }
        }
        // Points out of view are passed over, so without this the loop could pass having checked
        // nothing. The least number, 24, equals four whole columns of both rows at three heights.
        QVERIFY(checked >= 2 * 3 * 4);
    }
};

QTEST_MAIN(ResultsGridTest)
#include "tst_resultsgrid.moc"
