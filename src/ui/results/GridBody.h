// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <array>

#include "core/results/ResultTable.h"
#include "core/results/Selection.h"

class QAbstractButton;
class QScrollBar;

namespace mv {

// The seven column boxes of the results grid with the cells of every row, drawn
// by one widget that paints only the rows inside the part on screen. It lies in
// the strip behind the header buttons and is as large as the strip. Geometry is
// kept in twips in the strip's coordinates, as the label arrays it stands for
// would have it: column box c spans its header's left and width, its top moves
// with vertical scrolling, and the cells of row i lie at (i - 1) * 225 inside
// it. A selected row's cells are filled cyan, so the row shows one bar.
//
// It also takes the keyboard focus: a current row (0 for none) moves with the
// keys of GridKeys, which stand for the mouse clicks they report; while the
// focus came or moved by keyboard, a dotted rectangle marks the current row.
// To screen readers it is a table (GridAccessible).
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
    int cellLeft(Column cell) const { return cells_[index(cell)].left; }
    int cellWidth(Column cell) const { return cells_[index(cell)].width; }
    void setCellGeometry(Column cell, int left, int width);
    // The font the cells of a cell array are drawn in.
    const QFont& fontOf(Column cell) const { return cell == Column::Time ? timeFont_ : cellFont_; }
    // The column box that holds a cell array's cells.
    static int columnOf(Column cell);

    // Rows 1 to placedRows() are shown; rows appended later stay hidden until
    // they are placed.
    int placedRows() const { return placedRows_; }
    void setPlacedRows(int rows);

    // The row under a point of this widget (pixels); 0 for none.
    int rowAt(QPoint point) const;

    // The wheel turns these scroll bars while they are shown.
    void setWheelTargets(QScrollBar* vertical, QScrollBar* horizontal);

    const ResultTable& table() const { return table_; }
    // The header buttons of columns 1 to 7, which screen readers see as the
    // table's column headers.
    void setColumnHeaders(const std::array<QAbstractButton*, kColumns + 1>& headers);
    QAbstractButton* columnHeader(int c) const { return headers_[c]; }

    // The row the keyboard acts on; 0 for none.
    int currentRow() const { return currentRow_; }
    void setCurrentRow(int p);
    // Takes the keyboard focus with row p (kept within the rows shown) current
    // and framed, scrolled into view; nothing while no row shows.
    void focusRow(int p);
    // Whether the dotted focus rectangle shows on the current row.
    bool showsFocusRectangle() const;
    // Rows that Page Up and Page Down move.
    void setPageRows(int rows) { pageRows_ = rows; }
    // Row p's cells in column box c, in this widget's pixels.
    QRect cellRect(int p, int c) const;
    // The part of row p that holds its six named columns, in pixels.
    QRect rowRect(int p) const;
    // A left click on row p with a modifier mask, as a mouse would make it.
    void clickRow(int p, int mask);
    // The whole text of a cell, as tooltips and screen readers give it.
    QString shownText(int p, Column cell) const;

  signals:
    void rowMouseDown(MouseButton button, int p, int mask, QPoint globalPosition);
    void rowDoubleClicked(int p);
    void pointerMoved();
    // The keyboard moved the current row: it must scroll into view.
    void scrollToRowRequested(int p);
    void trashKeyPressed();
    void deleteKeyPressed();
    void selectAllKeyPressed();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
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
    static int index(Column cell) { return static_cast<int>(cell); }
    int topOf(int column) const;
    // Repaints the band of the body between the two offsets (twips below the
    // boxes' tops), across every column.
    void updateBand(int from, int to);
    QRect boxPixels(int column) const;
    int rowAtY(int column, int y) const;
    void paintColumn(QPainter& painter, int column, const QRect& area);
    void paintFocusRectangle(QPainter& painter, const QRect& area);
    // The cell array under a point of column box c.
    Column cellAt(int c, QPoint point) const;
    bool showToolTip(const QPoint& point, const QPoint& globalPoint);
    QPoint globalRowPoint(int p) const;
    void rowsChanged(int first, int last);
    void rowsReset();

    const ResultTable& table_;
    std::array<Box, kColumns + 1> boxes_{};  // 1-based
    std::array<CellGeometry, kColumnCount> cells_{};
    int boxTop_;
    int fillerTop_;
    int boxHeight_ = 0;
    bool boxesVisible_ = true;
    int placedRows_ = 0;
    QFont cellFont_;
    QFont timeFont_;
    QScrollBar* verticalWheel_ = nullptr;
    QScrollBar* horizontalWheel_ = nullptr;
    std::array<QAbstractButton*, kColumns + 1> headers_{};
    int currentRow_ = 0;
    int pageRows_ = 1;
    bool keyboardFocus_ = false;
};

}  // namespace mv
