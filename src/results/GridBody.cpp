/*
 * Paints the result rows as seven column boxes and turns mouse positions back into row numbers.
 * Geometry is held in twips, and hit testing uses the same pixel edges as painting, so a click
 * finds the row that is seen. The geometry setters store values and ask for a repaint; paintEvent
 * then draws the boxes that meet the exposed area, reading texts and selection straight from the
 * table. placedRows_ limits both painting and hit testing and must not exceed the table's row
 * count, because the table looks up texts without a range check.
 */
#include "results/GridBody.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "forms/Fonts.h"
#include "forms/Twips.h"

namespace mv {

namespace {

// The back colour of a selected row.
const QColor kSelectedColour(0, 255, 255);
// At scroll value 1 the first row starts just below the 300-high headers.
constexpr int kFirstBoxTop = 1 * GridBody::kRowHeight + 97;

// Floor division, also for negative numerators.
int floorDiv(int a, int b) {
    // Plain division rounds toward zero; here -1 by 225 gives -1 instead of 0. b must be positive.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

QRect pixels(int left, int top, int width, int height) {
    // Both edges are converted and the size is their difference, so neighbouring cells share an
    // edge. Converting widths on their own could leave gaps or overlaps through rounding.
    const int x1 = twips::toPixels(left);
    const int y1 = twips::toPixels(top);
    return QRect(x1, y1, twips::toPixels(left + width) - x1, twips::toPixels(top + height) - y1);
}

int modifierMask(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? Modifier::Shift : 0) |
           (modifiers & Qt::ControlModifier ? Modifier::Ctrl : 0) |
           (modifiers & Qt::AltModifier ? Modifier::Alt : 0);
}

constexpr std::array<CellArray, kCellArrayCount> kCellArrays{
    CellArray::FileName, CellArray::FileSize, CellArray::Allocated, CellArray::Location,
    CellArray::Date,     CellArray::Time,     CellArray::Attribute, CellArray::Blank};

}  // namespace

GridBody::GridBody(const ResultTable& table, QWidget* strip)
    : QWidget(strip),
      table_(table),
      boxTop_(kFirstBoxTop),
      fillerTop_(kFirstBoxTop),
      cellFont_(fonts::sans(9)),
      timeFont_(fonts::serif(9)) {
    setObjectName(QStringLiteral("Picture3"));
    // Without tracking, moves with no button held would not arrive and pointerMoved would stay
    // silent.
    setMouseTracking(true);
    connect(&table_, &ResultTable::rowsChanged, this, [this] { update(); });
    // After a reset the table may be shorter, so the placed rows are cut to its count.
    // rowsAppended is not connected here: new rows stay undrawn until setPlacedRows takes them in.
    connect(&table_, &ResultTable::rowsReset, this,
            [this] { setPlacedRows(std::min(placedRows_, table_.rowCount())); });
}

int GridBody::columnOf(CellArray cell) {
    switch (cell) {
        case CellArray::FileName:
            return 1;
        case CellArray::FileSize:
            return 2;
        case CellArray::Allocated:
            return 3;
        case CellArray::Location:
            return 4;
        case CellArray::Date:
        case CellArray::Time:
            return 5;
        case CellArray::Attribute:
            return 6;
        case CellArray::Blank:
            break;
    }
    return 7;
}

int GridBody::topOf(int column) const {
    // The filler box has its own top because setBoxTops can move the other six without it.
    return column == kColumns ? fillerTop_ : boxTop_;
}

QRect GridBody::columnBox(int c) const {
    return QRect(boxes_[c].left, topOf(c), boxes_[c].width, boxHeight_);
}

QRect GridBody::boxPixels(int column) const {
    const QRect box = columnBox(column);
    return pixels(box.x(), box.y(), box.width(), box.height());
}

void GridBody::setColumnBox(int c, int left, int width) {
    if (boxes_[c].left == left && boxes_[c].width == width)
        return;
    boxes_[c] = {left, width};
    update();
}

void GridBody::setBoxTops(int top, bool fillerToo) {
    if (boxTop_ == top && (!fillerToo || fillerTop_ == top))
        return;
    boxTop_ = top;
    if (fillerToo)
        fillerTop_ = top;
    update();
}

void GridBody::setBoxHeight(int height) {
    if (boxHeight_ == height)
        return;
    boxHeight_ = height;
    update();
}

void GridBody::setBoxesVisible(bool visible) {
    if (boxesVisible_ == visible)
        return;
    boxesVisible_ = visible;
    update();
}

void GridBody::setCellGeometry(CellArray cell, int left, int width) {
    CellGeometry& geometry = cells_[index(cell)];
    if (geometry.left == left && geometry.width == width)
        return;
    geometry = {left, width};
    update();
}

void GridBody::setPlacedRows(int rows) {
    // There is no early return for an equal number: after a reset the same count can stand for
    // other rows, which need a repaint.
    placedRows_ = rows;
    update();
}

void GridBody::setWheelTargets(QScrollBar* vertical, QScrollBar* horizontal) {
    verticalWheel_ = vertical;
    horizontalWheel_ = horizontal;
}

int GridBody::rowAtY(int column, int y) const {
    const int top = topOf(column);
    // The middle of the pixel is converted. With 15 twips to a pixel and a top of 322, y = 36
    // gives 547, which is 225 below the top and so falls in row 2.
    const int twipsY = int((y + 0.5) * twips::perPixel());
    if (twipsY < top)
        return 0;
    // The twips estimate is corrected against the painted pixel rows, so a
    // press hits the row drawn under it.
    int row = (twipsY - top) / kRowHeight + 1;
    while (row > 1 && y < twips::toPixels(top + (row - 1) * kRowHeight))
        --row;
    while (y >= twips::toPixels(top + row * kRowHeight))
        ++row;
    // Space in the box below the last placed row counts as no row.
    return row <= placedRows_ ? row : 0;
}

int GridBody::rowAt(QPoint point) const {
    if (!boxesVisible_)
        return 0;
    for (int c = 1; c <= kColumns; ++c) {
        if (boxPixels(c).contains(point))
            return rowAtY(c, point.y());
    }
    return 0;
}

void GridBody::paintEvent(QPaintEvent* event) {
    if (!boxesVisible_)
        return;
    QPainter painter(this);
    for (int c = 1; c <= kColumns; ++c) {
        const QRect area = boxPixels(c).intersected(event->rect());
        if (!area.isEmpty())
            paintColumn(painter, c, area);
    }
}

void GridBody::paintColumn(QPainter& painter, int column, const QRect& area) {
    painter.fillRect(area, palette().color(QPalette::Base));
    const int top = topOf(column);
    // Row p starts (p - 1) * 225 below the top, so at an offset of 450 row 3 begins, while first
    // becomes 2. The extra row above covers pixel rounding. At the lower end an offset of 449
    // gives row 2 and 450 gives row 3, capped at the placed rows.
    const int first = std::max(1, floorDiv(twips::fromPixels(area.top()) - top, kRowHeight));
    const int last =
        std::min(placedRows_, floorDiv(twips::fromPixels(area.bottom() + 1) - top, kRowHeight) + 1);
    if (first > last)
        return;
    painter.save();
    painter.setClipRect(area);
    painter.setPen(palette().color(QPalette::Text));
    const int boxLeft = boxes_[column].left;
    for (CellArray cell : kCellArrays) {
        if (columnOf(cell) != column)
            continue;
        const CellGeometry& geometry = cells_[index(cell)];
        // Widths start at 0, so a cell array is not drawn until setCellGeometry has given it one.
        if (geometry.width <= 0)
            continue;
        painter.setFont(fontOf(cell));
        const QFontMetrics metrics = painter.fontMetrics();
        const bool right = cell == CellArray::FileSize || cell == CellArray::Allocated;
        // The date cell is the only one with a neighbour in its box: its text
        // must stop at its own edge. The others are clipped by the box.
        const bool ownClip = cell == CellArray::Date;
        for (int p = first; p <= last; ++p) {
            const QRect rect = pixels(boxLeft + geometry.left, top + (p - 1) * kRowHeight,
                                      geometry.width, kRowHeight);
            // Filled before the test for empty text, so that empty cells carry the selection bar
            // too.
            if (table_.isSelected(p))
                painter.fillRect(rect.intersected(area), kSelectedColour);
            const QString& text = table_.text(p, cell);
            if (text.isEmpty())
                continue;
            // setClipRect replaces the clip in force, hence the intersection with area here and
            // the return to area after drawing.
            if (ownClip)
                painter.setClipRect(rect.intersected(area));
            // QRect::right() is the last pixel inside, so 1 is added to reach the edge that
            // right-aligned text ends at. drawText expects the baseline, which is why the ascent
            // is added to the top.
            const int x = right ? rect.right() + 1 - metrics.horizontalAdvance(text) : rect.left();
            painter.drawText(QPoint(x, rect.top() + metrics.ascent()), text);
            if (ownClip)
                painter.setClipRect(area);
        }
    }
    painter.restore();
}

void GridBody::mousePressEvent(QMouseEvent* event) {
    // Accepted even when no row is hit, so the press does not travel on to the strip.
    event->accept();
    const int p = rowAt(event->position().toPoint());
    if (p == 0)
        return;
    MouseButton button = MouseButton::Middle;
    if (event->button() == Qt::LeftButton)
        button = MouseButton::Left;
    else if (event->button() == Qt::RightButton)
        button = MouseButton::Right;
    emit rowMouseDown(button, p, modifierMask(event->modifiers()),
                      event->globalPosition().toPoint());
}

// QWidget's own handler would call mousePressEvent; this override keeps the second press of a
// double click from also being reported through rowMouseDown.
void GridBody::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    if (const int p = rowAt(event->position().toPoint()); p != 0)
        emit rowDoubleClicked(p);
}

void GridBody::mouseMoveEvent(QMouseEvent* event) {
    emit pointerMoved();
    QWidget::mouseMoveEvent(event);
}

void GridBody::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // The larger movement picks the bar, and a tie goes to the vertical one. When that bar is
    // missing or hidden the event is ignored, which lets the parent handle it.
    QScrollBar* bar = std::abs(delta.x()) > std::abs(delta.y()) ? horizontalWheel_ : verticalWheel_;
    if (bar && !bar->isHidden()) {
        QApplication::sendEvent(bar, event);
        return;
    }
    event->ignore();
}

}  // namespace mv
