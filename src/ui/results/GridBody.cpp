// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/results/GridBody.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <utility>

#include "ui/forms/Fonts.h"
#include "ui/forms/Twips.h"
#include "ui/results/GridAccessible.h"
#include "ui/results/GridColours.h"
#include "ui/results/GridKeys.h"

namespace mv {

namespace {

// At scroll value 1 the first row starts just below the 300-high headers.
constexpr int kFirstBoxTop = 1 * GridBody::kRowHeight + 97;

// Floor division, also for negative numerators.
int floorDiv(int a, int b) {
    // C++ division truncates toward zero, so a negative numerator is rounded away by hand: -1 /
    // 225 gives -1 here, not 0, and -226 gives -2. The divisor must be positive.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Both edges are converted and the size is their difference. Boxes that share an edge in twips
// therefore share it in pixels, with no gap or overlap, though equal heights in twips may differ
// by a pixel.
QRect pixels(int left, int top, int width, int height) {
    const int x1 = twips::toPixels(left);
    const int y1 = twips::toPixels(top);
    return QRect(x1, y1, twips::toPixels(left + width) - x1, twips::toPixels(top + height) - y1);
}

int modifierMask(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? Modifier::Shift : 0) |
           (modifiers & Qt::ControlModifier ? Modifier::Ctrl : 0) |
           (modifiers & Qt::AltModifier ? Modifier::Alt : 0);
}

// The order matters to cellAt(), which keeps the last cell whose left edge the point has passed.
// Date must come before Time, its right-hand neighbour in box 5.
constexpr std::array<Column, kColumnCount> kCellColumns{
    Column::FileName, Column::FileSize, Column::Allocated, Column::Location,
    Column::Date,     Column::Time,     Column::Attribute, Column::Blank};

}  // namespace

// The table is held by reference and must outlive this widget. The strip becomes its Qt parent and
// so deletes it.
GridBody::GridBody(const ResultTable& table, QWidget* strip)
    : QWidget(strip),
      table_(table),
      boxTop_(kFirstBoxTop),
      fillerTop_(kFirstBoxTop),
      cellFont_(fonts::sans(9)),
      timeFont_(fonts::serif(9)) {
    // Before anything asks for this widget's accessible interface.
    gridaccess::install();
    setObjectName(QStringLiteral("Picture3"));
    setAccessibleName(QStringLiteral("Files found"));
    // Without tracking, Qt sends move events only while a button is down, and pointerMoved() would
    // miss plain hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(&table_, &ResultTable::rowsChanged, this, &GridBody::rowsChanged);
    connect(&table_, &ResultTable::rowsReset, this, &GridBody::rowsReset);
}

void GridBody::rowsChanged(int first, int last) {
    update();
    gridaccess::rowsChanged(this, first, last);
}

// The shown rows can shrink here but not grow, as appended rows wait to be placed. The count is
// cut first because the current row is then held to it: with 500 rows placed, row 400 current and
// 300 left in the table, both end at 300. An empty table leaves 0, no current row.
void GridBody::rowsReset() {
    setPlacedRows(std::min(placedRows_, table_.rowCount()));
    if (currentRow_ > placedRows_)
        setCurrentRow(placedRows_);
}

void GridBody::setColumnHeaders(const std::array<QAbstractButton*, kColumns + 1>& headers) {
    headers_ = headers;
}

int GridBody::columnOf(Column cell) {
    switch (cell) {
        case Column::FileName:
            return 1;
        case Column::FileSize:
            return 2;
        case Column::Allocated:
            return 3;
        case Column::Location:
            return 4;
        case Column::Date:
        case Column::Time:
            return 5;
        case Column::Attribute:
            return 6;
        case Column::Blank:
            break;
    }
    // Blank breaks out of the switch to reach the filler box.
    return 7;
}

// The filler box keeps its own top because setBoxTops() may move the other six without it. Code
// that places a row must ask for the top of its column.
int GridBody::topOf(int column) const {
    return column == kColumns ? fillerTop_ : boxTop_;
}

// c must be 1 to 7. Slot 0 of the array is only there to make the index 1-based, and nothing
// checks the range.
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
    const int before = std::exchange(boxHeight_, height);
    // Only the boxes' ends move: while a scan fills the table they grow below
    // the view, where nothing needs painting.
    updateBand(std::min(before, height), std::max(before, height));
}

// The two tops may differ, so the band runs from the higher box's start to the lower box's end.
// The extra pixel covers the one in which the lower edge falls.
void GridBody::updateBand(int from, int to) {
    const int top = twips::toPixels(std::min(boxTop_, fillerTop_) + from);
    const int bottom = twips::toPixels(std::max(boxTop_, fillerTop_) + to);
    update(QRect(0, top, width(), bottom - top + 1));
}

void GridBody::setBoxesVisible(bool visible) {
    if (boxesVisible_ == visible)
        return;
    boxesVisible_ = visible;
    update();
}

void GridBody::setCellGeometry(Column cell, int left, int width) {
    CellGeometry& geometry = cells_[index(cell)];
    if (geometry.left == left && geometry.width == width)
        return;
    geometry = {left, width};
    update();
}

// Row n ends n * 225 below the top, so going from 10 to 12 rows repaints offsets 2250 to 2700. The
// current row is not adjusted here; rowsReset() does that after its call.
void GridBody::setPlacedRows(int rows) {
    const int before = std::exchange(placedRows_, rows);
    // Rows a running scan appends change only their own lines.
    if (rows > before)
        updateBand(before * kRowHeight, rows * kRowHeight);
    else
        update();
    if (rows != before)
        gridaccess::rowsReset(this);
}

// The row is stored unchecked. The screen reader event is sent only with the focus, since
// focusInEvent() sends one when the focus arrives later.
void GridBody::setCurrentRow(int p) {
    if (currentRow_ == p)
        return;
    currentRow_ = p;
    update();
    if (hasFocus())
        gridaccess::currentCellChanged(this);
}

// The row and the flag are set before setFocus(), so focusInEvent() finds a current row and does
// not pick its own; OtherFocusReason leaves the flag alone. If the widget already has the focus
// and the row is unchanged, neither call repaints, so the last update() draws the frame.
void GridBody::focusRow(int p) {
    // With no rows the clamp below would have its upper bound under its lower one, which
    // std::clamp does not allow.
    if (placedRows_ == 0 || !isVisible())
        return;
    const int row = std::clamp(p, 1, placedRows_);
    keyboardFocus_ = true;
    setCurrentRow(row);
    setFocus(Qt::OtherFocusReason);
    emit scrollToRowRequested(row);
    update();
}

bool GridBody::showsFocusRectangle() const {
    return hasFocus() && keyboardFocus_ && boxesVisible_ && currentRow_ >= 1 &&
           currentRow_ <= placedRows_;
}

// The rectangle spans the whole column box, so in box 5 it covers both date and time. Row 3 starts
// 450 twips below the box's top.
QRect GridBody::cellRect(int p, int c) const {
    return pixels(boxes_[c].left, topOf(c) + (p - 1) * kRowHeight, boxes_[c].width, kRowHeight);
}

QRect GridBody::rowRect(int p) const {
    const int left = boxes_[1].left;
    return pixels(left, boxTop_ + (p - 1) * kRowHeight, boxes_[6].left + boxes_[6].width - left,
                  kRowHeight);
}

// Key presses have no pointer position, so the clicks they stand for are placed at the middle of
// the row's first column.
QPoint GridBody::globalRowPoint(int p) const {
    return mapToGlobal(cellRect(p, 1).center());
}

// This only emits the signal. Unlike a real press it does not make the row current;
// keyPressEvent() has done so before it calls this.
void GridBody::clickRow(int p, int mask) {
    emit rowMouseDown(MouseButton::Left, p, mask, globalRowPoint(p));
}

QString GridBody::shownText(int p, Column cell) const {
    // A name or location keeps the blanks that belong to it.
    if (cell == Column::FileName || cell == Column::Location)
        return table_.listedText(p, cell);
    return table_.plainText(p, cell);
}

void GridBody::setWheelTargets(QScrollBar* vertical, QScrollBar* horizontal) {
    verticalWheel_ = vertical;
    horizontalWheel_ = horizontal;
}

// The middle of the pixel is what gets converted. If a pixel were 15 twips, y = 36 would give 547;
// with the top at 322 that is 225 below it, hence row 2.
int GridBody::rowAtY(int column, int y) const {
    const int top = topOf(column);
    const int twipsY = int((y + 0.5) * twips::perPixel());
    if (twipsY < top)
        return 0;
    // The twips estimate is corrected against the painted pixel rows, so a
    // press hits the row drawn under it.
    int row = (twipsY - top) / kRowHeight + 1;
    // Step back while the point lies above the pixel where the estimated row is drawn, then
    // forward while it lies at or past the start of the next row. The edges come from the same
    // conversion that painting uses.
    while (row > 1 && y < twips::toPixels(top + (row - 1) * kRowHeight))
        --row;
    while (y >= twips::toPixels(top + row * kRowHeight))
        ++row;
    // A box may reach below the last placed row; a point there hits no row.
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
    // The frame comes after the columns, whose background and selection bars would otherwise paint
    // over it.
    if (showsFocusRectangle())
        paintFocusRectangle(painter, event->rect());
}

void GridBody::paintFocusRectangle(QPainter& painter, const QRect& area) {
    const QRect rect = rowRect(currentRow_);
    if (!rect.intersects(area))
        return;
    painter.save();
    painter.setClipRect(area);
    const bool selected = table_.isSelected(currentRow_);
    QPen pen(selected ? gridcolours::barText(palette()) : gridcolours::rowText(palette()));
    pen.setStyle(Qt::DotLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline drawn by drawRect() reaches one pixel past the rectangle's width and
    // height, so both are reduced to keep it inside the row.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

void GridBody::paintColumn(QPainter& painter, int column, const QRect& area) {
    painter.fillRect(area, palette().color(QPalette::Base));
    const int top = topOf(column);
    // The quotient is a zero-based index used as a 1-based row, so painting starts one row early
    // and leaves room for rounding. With the top at 322 and the area starting at 1447 twips, 1125
    // / 225 gives 5, though row 6 begins there. An area wholly above the top makes last 0 or less,
    // and nothing is drawn.
    const int first = std::max(1, floorDiv(twips::fromPixels(area.top()) - top, kRowHeight));
    const int last =
        std::min(placedRows_, floorDiv(twips::fromPixels(area.bottom() + 1) - top, kRowHeight) + 1);
    if (first > last)
        return;
    painter.save();
    painter.setClipRect(area);
    const QColor bar = gridcolours::selectionBar(palette());
    const QColor plainText = gridcolours::rowText(palette());
    const QColor barText = gridcolours::barText(palette());
    const int boxLeft = boxes_[column].left;
    for (Column cell : kCellColumns) {
        if (columnOf(cell) != column)
            continue;
        const CellGeometry& geometry = cells_[index(cell)];
        // Geometry starts at zero, so a cell array stays undrawn until setCellGeometry() gives it
        // a width.
        if (geometry.width <= 0)
            continue;
        painter.setFont(fontOf(cell));
        const QFontMetrics metrics = painter.fontMetrics();
        const bool right = cell == Column::FileSize || cell == Column::Allocated;
        // The date cell is the only one with a neighbour in its box: its text
        // must stop at its own edge. The others are clipped by the box.
        const bool ownClip = cell == Column::Date;
        for (int p = first; p <= last; ++p) {
            const QRect rect = pixels(boxLeft + geometry.left, top + (p - 1) * kRowHeight,
                                      geometry.width, kRowHeight);
            const bool selected = table_.isSelected(p);
            // The bar is filled before the empty-text test, so a selected row's bar has no holes
            // where a cell is empty.
            if (selected)
                painter.fillRect(rect.intersected(area), bar);
            const QString& text = table_.text(p, cell);
            if (text.isEmpty())
                continue;
            if (ownClip)
                painter.setClipRect(rect.intersected(area));
            painter.setPen(selected ? barText : plainText);
            // QRect::right() is the last pixel inside, hence the + 1. For a cell from 100 to 149
            // and a text 30 wide, x is 120 and the text ends at the cell's edge.
            const int x = right ? rect.right() + 1 - metrics.horizontalAdvance(text) : rect.left();
            painter.drawText(QPoint(x, rect.top() + metrics.ascent()), text);
            // The clip must be widened again before the next row, or that row's bar would be cut
            // to this row's cell.
            if (ownClip)
                painter.setClipRect(area);
        }
    }
    painter.restore();
}

void GridBody::mousePressEvent(QMouseEvent* event) {
    event->accept();
    keyboardFocus_ = false;
    const int p = rowAt(event->position().toPoint());
    // A press beside the rows keeps the current row and emits nothing. It still needs its own
    // repaint, because the focus frame goes away with the flag.
    if (p == 0) {
        update();
        return;
    }
    setCurrentRow(p);
    MouseButton button = MouseButton::Middle;
    if (event->button() == Qt::LeftButton)
        button = MouseButton::Left;
    else if (event->button() == Qt::RightButton)
        button = MouseButton::Right;
    emit rowMouseDown(button, p, modifierMask(event->modifiers()),
                      event->globalPosition().toPoint());
}

// Qt delivers the second press as this event, and the base class would pass it to
// mousePressEvent(). Handling it here means that press emits no second rowMouseDown().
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
    // The larger movement picks the bar, and a tie goes to the vertical one. With no bar set or
    // the bar hidden, the event is ignored and so passes to the parent.
    QScrollBar* bar = std::abs(delta.x()) > std::abs(delta.y()) ? horizontalWheel_ : verticalWheel_;
    if (bar && !bar->isHidden()) {
        QApplication::sendEvent(bar, event);
        return;
    }
    event->ignore();
}

void GridBody::keyPressEvent(QKeyEvent* event) {
    using Kind = GridKeyAction::Kind;
    const GridKeyAction action =
        gridKeyAction(event->key(), event->modifiers(), currentRow_, placedRows_, pageRows_);
    // The row becomes current before any signal below goes out, so a slot that asks for
    // currentRow() gets the new one. Row 0 means the key moves nothing.
    if (action.row != 0) {
        keyboardFocus_ = true;
        setCurrentRow(action.row);
        emit scrollToRowRequested(action.row);
        update();
    }
    switch (action.kind) {
        case Kind::None:
            // Ctrl+Delete and the like remove nothing and go nowhere else.
            if (event->key() == Qt::Key_Delete)
                break;
            // The base class leaves the key unaccepted so that the parent can have it; returning
            // here skips the accept() at the end.
            QWidget::keyPressEvent(event);
            return;
        case Kind::Move:
            break;
        case Kind::Click:
            clickRow(action.row, action.mask);
            break;
        case Kind::Open:
            // A double-click: its first press selects the row alone.
            clickRow(action.row, 0);
            emit rowDoubleClicked(action.row);
            break;
        case Kind::Trash:
            emit trashKeyPressed();
            break;
        case Kind::Delete:
            emit deleteKeyPressed();
            break;
        case Kind::SelectAll:
            emit selectAllKeyPressed();
            break;
        case Kind::Menu:
            emit rowMouseDown(MouseButton::Right, action.row, 0, globalRowPoint(action.row));
            break;
    }
    event->accept();
}

// Other reasons, such as the window becoming active again, leave the flag as it was, so a frame
// shown before comes back.
void GridBody::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason)
        keyboardFocus_ = true;
    else if (reason == Qt::MouseFocusReason)
        keyboardFocus_ = false;
    // The first selected row becomes current, or row 1 if none is. The loop stops at the last row
    // without testing it, hence the second test: of 5 rows with only the 4th selected it gives 4,
    // with none selected 1. After a mouse click the choice is left to mousePressEvent().
    if (currentRow_ == 0 && placedRows_ > 0 && reason != Qt::MouseFocusReason) {
        int first = 1;
        while (first < placedRows_ && !table_.isSelected(first))
            ++first;
        // Set directly rather than through setCurrentRow(), which would send a screen reader event
        // in addition to the one below.
        currentRow_ = table_.isSelected(first) ? first : 1;
    }
    QWidget::focusInEvent(event);
    update();
    gridaccess::currentCellChanged(this);
}

void GridBody::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

// The last cell that starts at or left of the point wins, so a point past Time's left edge gives
// Time and one before it gives Date. Left of every cell the result is Blank.
Column GridBody::cellAt(int c, QPoint point) const {
    Column found = Column::Blank;
    for (Column cell : kCellColumns) {
        if (columnOf(cell) != c)
            continue;
        const CellGeometry& geometry = cells_[index(cell)];
        const QRect box = boxPixels(c);
        const int left = box.left() + twips::toPixels(geometry.left);
        if (point.x() >= left)
            found = cell;
    }
    return found;
}

bool GridBody::showToolTip(const QPoint& point, const QPoint& globalPoint) {
    if (!boxesVisible_)
        return false;
    for (int c = 1; c <= kColumns; ++c) {
        const QRect box = boxPixels(c);
        if (!box.contains(point))
            continue;
        const int p = rowAtY(c, point.y());
        if (p == 0)
            return false;
        const Column cell = cellAt(c, point);
        const CellGeometry& geometry = cells_[index(cell)];
        // Cutting the cell to its box leaves the width that is really visible, which is what the
        // text is measured against.
        const QRect rect = pixels(boxes_[c].left + geometry.left, topOf(c) + (p - 1) * kRowHeight,
                                  geometry.width, kRowHeight)
                               .intersected(box);
        const QFontMetrics metrics(cell == Column::Time ? timeFont_ : cellFont_);
        // The painted text is measured, in the font it is painted in, and a tip appears only if it
        // does not fit. The tip itself shows the text from shownText().
        if (metrics.horizontalAdvance(table_.text(p, cell)) <= rect.width())
            return false;
        QToolTip::showText(globalPoint, shownText(p, cell), this, rect);
        return true;
    }
    return false;
}

bool GridBody::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (!showToolTip(help->pos(), help->globalPos())) {
            QToolTip::hideText();
            event->ignore();
        }
        // Returning true even without a tip keeps the event from QWidget::event(), which would
        // handle tooltips its own way.
        return true;
    }
    return QWidget::event(event);
}

}  // namespace mv
