// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPoint>
#include <array>

class QFrame;
class QPushButton;
class QWidget;

namespace mv {

class MainWindow;
class GridBody;
class HeaderButton;
class MainScreenTab;
class Results;

// The results grid on the Main Screen tab: the header buttons 1..7
// with their hidden copies, the column boxes with the rows (GridBody), the drag
// line, and the two scroll bars with the corner box. It lays them out in twips,
// scrolls by whole rows and by moving the whole strip, and resizes a column
// when a header edge is dragged.
//
// The scroll bars run in the program's own terms: the vertical one from 1 at
// the top down to its maximum (1 or less) at the bottom, the horizontal one from
// 0 down to its (negative) maximum. verticalValue() and horizontalValue() give
// these values; the Qt scroll bars underneath count upwards from 0.
class ResultsGrid : public QObject {
    Q_OBJECT
  public:
    static constexpr int kHeaders = 7;
    static constexpr int kHeaderHeight = 300;
    static constexpr int kMinColumnWidth = 500;
    static constexpr int kMaxColumnWidth = 32000;

    ResultsGrid(MainWindow& form, Results& results, QObject* parent = nullptr);

    // Start-up: the header buttons and their copies, then the strip, the column
    // boxes and the filler header.
    void SetUpButtonBar();
    void SetUpBoxes();

    // Each column box takes its header's left and width; the strip becomes as
    // wide as the seven headers together.
    void AlignColumnBoxes();
    // Re-lays headers p to 7 left to right and refits the filler column.
    void ResizeButtons(int p);
    // Applies the cell geometry of column c to all its cells.
    void resizeLabels(int c);
    // Decides which scroll bars show and sizes them; nothing while the frame is
    // hidden.
    void ResizeScrollBars();
    // Sizes the grid frame to the tab control, and the column boxes to the
    // frame or to all rows, whichever is taller.
    void SizeGrid();
    // Places and shows every row of the table, then SizeGrid and
    // ResizeScrollBars. A scan calls it after each row it shows at once, and
    // once at its end when it did not show its rows while running.
    void LayOutAllRows();

    // Scrolls the fewest rows that bring row p wholly into view.
    void scrollRowIntoView(int p);

    // The column boxes as a whole (a scan that found nothing hides them).
    bool columnBoxesVisible() const;
    void setColumnBoxesVisible(bool visible);

    HeaderButton* header(int i) const { return headers_[i]; }
    QPushButton* headerCopy(int i) const { return headerCopies_[i]; }
    int headerLeft(int i) const;
    int headerWidth(int i) const;
    // The pointer over header i is the west-east sizing pointer: it rests in an
    // edge zone, where a press resizes instead of sorting.
    bool showsSizingPointer(int i) const;
    QWidget* strip() const { return strip_; }
    QFrame* dragLine() const { return dragLine_; }
    GridBody* body() const { return body_; }
    bool dragging() const { return dragging_; }

    int verticalValue() const;
    int verticalMax() const { return vScrollMax_; }
    int horizontalValue() const;
    int horizontalMax() const { return hScrollMax_; }

  signals:
    // The pointer rests inside header i (1..6): button tip i + 7 is armed with
    // the pointer's position in the header, in twips.
    void headerTipRequested(int number, QPoint pointTwips);
    // A pending or shown button tip must go.
    void tipHideRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void headerMouseMove(int i, QPoint pointTwips);
    void headerMousePress(int i, int x);
    void headerMouseRelease(int i, int x);
    void verticalScrolled(bool settled);
    void horizontalScrolled();
    void createHeaders();
    void placeHeader(int i, int left, int width);
    void setStripWidth(int width);
    void setVerticalMax(int max);
    void setHorizontalMax(int max);
    // Cell geometry of every column, from the header widths.
    void placeCells();

    MainWindow& form_;
    MainScreenTab& tab_;
    Results& results_;
    QWidget* client_;  // the frame's inside, which clips the strip at its border
    QWidget* strip_;
    GridBody* body_;
    QFrame* dragLine_;
    std::array<HeaderButton*, kHeaders + 1> headers_{};  // 1-based
    std::array<QPushButton*, kHeaders + 1> headerCopies_{};
    int vScrollMax_ = 1;
    int hScrollMax_ = 0;
    bool dragging_ = false;
    int dragLeft_ = 0;
    bool dragRightEdge_ = false;
};

}  // namespace mv
