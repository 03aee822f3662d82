#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <array>

#include "results/ResultTable.h"
#include "results/Selection.h"

class QScrollBar;

namespace mv {

// The seven column boxes of the results grid with the cells of every row, drawn
// by one widget that paints only the rows inside the part on screen. It lies in
// the strip behind the header buttons and is as large as the strip. Geometry is
// kept in twips in the strip's coordinates, as the label arrays it stands for
// would have it: column box c spans its header's left and width, its top moves
// with vertical scrolling, and the cells of row i lie at (i - 1) * 225 inside
// it. A selected row's cells are filled cyan, so the row shows one bar.
class GridBody : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kColumns = 7;
    static constexpr int kRowHeight = 225;

    GridBody(const ResultTable& table, QWidget* strip);

    // Column box c (1..7) in strip twips, its top and height included.
    QRect columnBox(int c) const;
    void setColumnBox(int c, int left, int width);
    // The top of boxes 1 to 6, and of the filler box 7 when fillerToo.
    void setBoxTops(int top, bool fillerToo);
    void setBoxHeight(int height);
    bool boxesVisible() const { return boxesVisible_; }
    void setBoxesVisible(bool visible);

    // The left and width of a cell array's cells inside their column box.
    int cellLeft(CellArray cell) const { return cells_[index(cell)].left; }
    int cellWidth(CellArray cell) const { return cells_[index(cell)].width; }
    void setCellGeometry(CellArray cell, int left, int width);
    // The font the cells of a cell array are drawn in.
    const QFont& fontOf(CellArray cell) const {
        return cell == CellArray::Time ? timeFont_ : cellFont_;
    }
    // The column box that holds a cell array's cells.
    static int columnOf(CellArray cell);

    // Rows 1 to placedRows() are shown; rows appended later stay hidden until
    // they are placed.
    int placedRows() const { return placedRows_; }
    void setPlacedRows(int rows);

    // The row under a point of this widget (pixels); 0 for none.
    int rowAt(QPoint point) const;

    // The wheel turns these scroll bars while they are shown.
    void setWheelTargets(QScrollBar* vertical, QScrollBar* horizontal);

  signals:
    void rowMouseDown(MouseButton button, int p, int mask, QPoint globalPosition);
    void rowDoubleClicked(int p);
    void pointerMoved();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    struct Box {
        int left = 0;
        int width = 0;
    };
    struct CellGeometry {
        int left = 0;
        int width = 0;
    };
    static int index(CellArray cell) { return static_cast<int>(cell); }
    int topOf(int column) const;
    QRect boxPixels(int column) const;
    int rowAtY(int column, int y) const;
    void paintColumn(QPainter& painter, int column, const QRect& area);

    const ResultTable& table_;
    std::array<Box, kColumns + 1> boxes_{};  // 1-based
    std::array<CellGeometry, kCellArrayCount> cells_{};
    int boxTop_;
    int fillerTop_;
    int boxHeight_ = 0;
    bool boxesVisible_ = true;
    int placedRows_ = 0;
    QFont cellFont_;
    QFont timeFont_;
    QScrollBar* verticalWheel_ = nullptr;
    QScrollBar* horizontalWheel_ = nullptr;
};

}  // namespace mv
