// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/results/GridAccessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QHash>
#include <QLabel>

#include "ui/results/GridBody.h"
#include "ui/results/HeaderButton.h"

namespace mv {

namespace {

// Presents the results grid to assistive tools as a table, through interfaces that Qt obtains from
// the factory set by install(). Child indexes tie the parts together: the first six are the header
// buttons and each row adds six cells, created when first asked for and kept by index. Cells hold
// only a position and read the grid live, so changes have to be announced by the gridaccess
// functions, whose events name a child by the same index. Rows count from 0 on the accessibility
// side and from 1 in the grid, with conversions at each crossing.
constexpr int kColumns = 6;  // the named columns; the filler is left out

// A caption without its mnemonic marks: "File &Name" reads "File Name".
QString withoutMnemonic(const QString& caption) {
    QString text;
    for (int i = 0; i < caption.size(); ++i) {
        // The mark is skipped and the character after it is taken unread, so "A && B" gives "A &
        // B". An ampersand at the very end stays.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        text += caption[i];
    }
    return text;
}

GridBody* bodyBeside(const QWidget* widget) {
    // Header buttons and the grid body are siblings, so the body is looked up among the direct
    // children of the common parent. The result is null for a widget without parent or without
    // such a sibling.
    const QWidget* strip = widget->parentWidget();
    return strip ? strip->findChild<GridBody*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The column (0..5) a header button stands for, or -1.
int headerColumn(const GridBody* body, const QObject* button) {
    // The grid numbers its headers from 1, the result counts from 0: the third header gives 2.
    for (int c = 1; c <= kColumns; ++c) {
        if (body->columnHeader(c) == button)
            return c - 1;
    }
    return -1;
}

QString cellText(const GridBody* body, int row, int column) {
    // The grid counts rows from 1.
    const int p = row + 1;
    switch (column) {
        case 0:
            return body->shownText(p, Column::FileName);
        case 1:
            return body->shownText(p, Column::FileSize);
        case 2:
            return body->shownText(p, Column::Allocated);
        case 3:
            return body->shownText(p, Column::Location);
        case 4:
            // Date and time are separate columns of the data but share one cell here, as six
            // columns are reported.
            return body->shownText(p, Column::Date) + QLatin1Char(' ') +
                   body->shownText(p, Column::Time);
        default:
            return body->shownText(p, Column::Attribute);
    }
}

class GridTable;

// One cell of the table: its row (0-based) and column, read live from the grid.
class GridCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
  public:
    // isSelected() reads body_, row_ and column_ position data, so lastSelected_ must stay
    // declared after them. Its first value is the base for selectionChanged(): a new cell reports
    // no change until the selection differs from this moment.
    GridCell(GridBody* body, int row, int column)
        : body_(body), row_(row), column_(column), lastSelected_(isSelected()) {}

    // An assistive tool may still hold a cell after the grid has shrunk or gone. The other methods
    // check this before they read cell contents.
    bool isValid() const override { return body_ && row_ < body_->placedRows(); }
    // A cell is no QObject, which is why events about it name the grid body and a child index.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return body_ ? body_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(body_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? cellText(body_, row_, column_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        // The rectangle is in the body's coordinates, while the interface reports screen
        // coordinates.
        const QRect cell = body_->cellRect(row_ + 1, column_ + 1);
        return QRect(body_->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.selected = isSelected();
        // The grid's focus is a whole row, represented by the cell in its first column.
        // focusChild() and currentCellChanged() follow the same rule.
        state.focused = body_->hasFocus() && body_->currentRow() == row_ + 1 && column_ == 0;
        const QRect cell = body_->cellRect(row_ + 1, column_ + 1);
        // A cell that is partly visible does not count as off screen; the state is set only when
        // nothing of it shows.
        if (!body_->isVisible() || body_->visibleRegion().intersected(cell).isEmpty())
            state.offscreen = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // With two base classes the pointer has to be converted to the table cell base, because
        // returning plain this could give the wrong address.
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return isValid() && body_->table().isSelected(row_ + 1); }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        QAccessibleInterface* header =
            QAccessible::queryAccessibleInterface(body_->columnHeader(column_ + 1));
        return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // Whether the selected state changed since the last call.
    bool selectionChanged() {
        // Reading the change also uses it up: a second call without a new change answers false.
        const bool now = isSelected();
        const bool changed = now != lastSelected_;
        lastSelected_ = now;
        return changed;
    }

  private:
    // Becomes null when the grid is destroyed, which isValid() relies on.
    QPointer<GridBody> body_;
    int row_;
    int column_;
    bool lastSelected_;
};

// The grid: the header buttons are its first six children, then the cells row
// by row.
class GridTable : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit GridTable(GridBody* body) : QAccessibleWidget(body, QAccessible::Table) {}
    // The cells are registered with QAccessible and have no QObject whose end would remove them,
    // so the table has to delete them itself.
    ~GridTable() override { dropCells(0); }

    GridBody* body() const { return static_cast<GridBody*>(widget()); }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.multiSelectable = true;
        state.extSelectable = true;
        return state;
    }
    // The header row counts as one more row: 10 rows give 66 children.
    int childCount() const override { return (rowCount() + 1) * kColumns; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (index < kColumns)
            return QAccessible::queryAccessibleInterface(body()->columnHeader(index + 1));
        if (const auto found = cells_.constFind(index); found != cells_.constEnd())
            return QAccessible::accessibleInterface(*found);
        // Index 20 gives row 20 / 6 - 1 = 2 and column 20 % 6 = 2. Each index gets one cell
        // object, which later calls return again.
        auto* cell = new GridCell(body(), index / kColumns - 1, index % kColumns);
        // From here on the registry keeps the cell alive under this id, until dropCells() deletes
        // it.
        cells_.insert(index, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        if (child->role() == QAccessible::ColumnHeader)
            return headerColumn(body(), child->object());
        // The reverse of child(): row 2, column 2 gives 3 * 6 + 2 = 20. The cast is needed because
        // tableCellInterface() is not const.
        if (const auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface())
            return (cell->rowIndex() + 1) * kColumns + cell->columnIndex();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint point = body()->mapFromGlobal(QPoint(x, y));
        // Here 0 means that no row lies at the point.
        const int p = body()->rowAt(point);
        if (p == 0)
            return nullptr;
        for (int c = 0; c < kColumns; ++c) {
            if (body()->cellRect(p, c + 1).contains(point))
                return cellAt(p - 1, c);
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const int p = body()->currentRow();
        return body()->hasFocus() && p >= 1 && p <= rowCount() ? cellAt(p - 1, 0) : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= kColumns)
            return nullptr;
        // The added 1 skips the header row, so row 0, column 0 is child 6.
        return child((row + 1) * kColumns + column);
    }
    int columnCount() const override { return kColumns; }
    int rowCount() const override { return body()->placedRows(); }
    QString columnDescription(int column) const override {
        if (column < 0 || column >= kColumns)
            return {};
        return withoutMnemonic(body()->columnHeader(column + 1)->text());
    }
    QString rowDescription(int) const override { return {}; }
    int selectedCellCount() const override { return selectedRowCount() * kColumns; }
    // Creates and registers the cells that were not asked for before, six for each selected row.
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (int row : selectedRows()) {
            for (int c = 0; c < kColumns; ++c)
                cells.append(cellAt(row, c));
        }
        return cells;
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<int> selectedColumns() const override { return {}; }
    // Walks all the rows at each call, and both selection counts go through it, so their cost
    // grows with the table.
    QList<int> selectedRows() const override {
        QList<int> rows;
        for (int row = 0; row < rowCount(); ++row) {
            if (body()->table().isSelected(row + 1))
                rows.append(row);
        }
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override {
        return row >= 0 && row < rowCount() && body()->table().isSelected(row + 1);
    }
    // Adding or removing one row is a Ctrl-click on it.
    bool selectRow(int row) override { return toggleTo(row, true); }
    bool unselectRow(int row) override { return toggleTo(row, false); }
    bool selectColumn(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // With 4 rows left, indexes 30 and up are dropped, while 6 to 29 stay registered and show
    // whatever their row now holds.
    void modelChange(QAccessibleTableModelChangeEvent*) override {
        // Cells read the grid live; only those past the last row go.
        dropCells((rowCount() + 1) * kColumns);
    }

    // Sends a selection event for every known cell of rows first..last whose
    // selected state changed.
    void notifySelection(int first, int last) {
        // The events make the bridge ask for more cells: walk a copy.
        const QHash<int, QAccessible::Id> known = cells_;
        for (auto it = known.cbegin(); it != known.cend(); ++it) {
            // cells_ holds only ids of GridCell objects, which the cast depends on. An id without
            // an interface gives row 0, below a first row of 1 or more.
            auto* cell = static_cast<GridCell*>(QAccessible::accessibleInterface(it.value()));
            const int p = cell ? cell->rowIndex() + 1 : 0;
            // The range is tested first, because selectionChanged() uses up the change: a cell
            // outside the range keeps it for a later call.
            if (p < first || p > last || !cell->selectionChanged())
                continue;
            QAccessibleEvent event(body(), cell->isSelected() ? QAccessible::SelectionAdd
                                                              : QAccessible::SelectionRemove);
            event.setChild(it.key());
            QAccessible::updateAccessibility(&event);
        }
    }

  private:
    bool toggleTo(int row, bool selected) {
        if (row < 0 || row >= rowCount())
            return false;
        // A Ctrl-click toggles, so it is sent only when the state differs; otherwise selecting a
        // selected row would deselect it. The answer is read back from the grid afterwards.
        if (isRowSelected(row) != selected)
            body()->clickRow(row + 1, Modifier::Ctrl);
        return isRowSelected(row) == selected;
    }
    void dropCells(int from) {
        // The hash has no order by index, so the whole of it is walked. erase() returns the next
        // position, and the interface is deleted while its id is still at hand.
        for (auto it = cells_.begin(); it != cells_.end();) {
            if (it.key() >= from) {
                QAccessible::deleteAccessibleInterface(it.value());
                it = cells_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Mutable because the const child() fills it on demand.
    mutable QHash<int, QAccessible::Id> cells_;
};

// A header button as the column header it is: its parent is the table, and
// pressing it sorts.
class GridHeader : public QAccessibleWidget {
  public:
    GridHeader(QAbstractButton* button, GridBody* body)
        : QAccessibleWidget(button, QAccessible::ColumnHeader), body_(body) {}

    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
    // The button's parent widget is the strip, but its place in the accessible tree is under the
    // table, matching GridTable::child().
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(body_);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return withoutMnemonic(button()->text());
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        // Press is put in front of the actions that the widget interface already offers.
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // click() sends the button's normal signals, so the action takes the same path as a mouse
        // click.
        if (action == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

  private:
    QPointer<GridBody> body_;
};

// The strip under the grid frame: only the table and a shown message label.
class GridStrip : public QAccessibleWidget {
  public:
    explicit GridStrip(QWidget* strip) : QAccessibleWidget(strip) {}

    int childCount() const override { return int(shown().size()); }
    QAccessibleInterface* child(int index) const override {
        // The list is built afresh at each call, so an index is valid only until a label is shown
        // or hidden.
        const QList<QWidget*> widgets = shown();
        return index >= 0 && index < widgets.size()
                   ? QAccessible::queryAccessibleInterface(widgets[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? int(shown().indexOf(child->object())) : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (QWidget* w : shown()) {
            if (QRect(w->mapToGlobal(QPoint()), w->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(w);
        }
        return nullptr;
    }

  private:
    QList<QWidget*> shown() const {
        QList<QWidget*> widgets;
        for (QWidget* w : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Header buttons are left out because the table already reports them. isHidden() tests
            // the label's own state, so a label not hidden itself counts even while the window is
            // not on screen.
            if (qobject_cast<GridBody*>(w) || (qobject_cast<QLabel*>(w) && !w->isHidden()))
                widgets.append(w);
        }
        return widgets;
    }
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    // The tests run from body to strip to header button. A null result leaves the object to Qt's
    // other factories, so unrelated widgets keep their standard interfaces.
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (auto* body = qobject_cast<GridBody*>(widget))
        return new GridTable(body);
    if (widget->findChild<GridBody*>(QString(), Qt::FindDirectChildrenOnly))
        return new GridStrip(widget);
    if (auto* button = qobject_cast<HeaderButton*>(widget)) {
        if (GridBody* body = bodyBeside(button))
            return new GridHeader(button, body);
    }
    return nullptr;
}

GridTable* tableOf(GridBody* body) {
    // Null when the body has another kind of interface or none; rowsChanged() then sends nothing.
    return dynamic_cast<GridTable*>(QAccessible::queryAccessibleInterface(body));
}

}  // namespace

namespace gridaccess {

void install() {
    // The static's initialiser runs once, however often install() is called.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void currentCellChanged(GridBody* body) {
    if (!body->hasFocus())
        return;
    const int p = body->currentRow();
    if (p < 1 || p > body->placedRows())
        return;
    QAccessibleEvent event(body, QAccessible::Focus);
    // Row p counts from 1, so p * 6 is already the index of its first cell: row 3 gives 18, the
    // same as cellAt(2, 0).
    event.setChild(p * kColumns);
    QAccessible::updateAccessibility(&event);
}

void rowsChanged(GridBody* body, int first, int last) {
    if (GridTable* table = tableOf(body))
        table->notifySelection(first, last);
}

void rowsReset(GridBody* body) {
    // Qt passes this event to the table's modelChange(), which drops the cells past the end. The
    // focus is announced after that, so it refers to the new rows.
    QAccessibleTableModelChangeEvent event(body, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
    currentCellChanged(body);
}

}  // namespace gridaccess

}  // namespace mv
