/*
 * Holds the result rows, turns their values into cell texts and sort keys, and tells views of
 * changes through signals. Row numbers p run from 1 to rowCount(), while rows_ is indexed from 0.
 * A row is made of content, which sorting, swapping and compacting move about, and of the selected
 * and removed flags, which belong to the position. Sorting builds one number per row, lets
 * selectionSortOrder work out the order and then moves the contents in one go. Removal takes two
 * steps: markRemoved flags rows without renumbering them, and compactMarkedRows closes the gaps
 * later.
 */
#include "results/ResultTable.h"

#include <QLocale>
#include <algorithm>
#include <utility>

#include "results/FileEntry.h"
#include "results/SelectionSortOrder.h"
#include "shell/Guard.h"

namespace mv {

namespace {

const QString kTwoBlanks = QStringLiteral("  ");

QString cellText(const QString& value) {
    return kTwoBlanks + value;
}

// The 13-digit date-time key back as text; an empty key stays empty.
QString dateKeyText(qint64 key) {
    // Leading zeros are lost when the key is read as a number; padding to 13 digits puts them
    // back, so 12 becomes 0000000000012.
    return key < 0 ? QString() : QStringLiteral("%1").arg(key, 13, 10, QLatin1Char('0'));
}

// The separator of the locale's short date form; "/" when the form has none
// but blanks (the C locale).
QChar dateSeparator() {
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    for (QChar c : format) {
        // Letters, blanks and quotes are passed over, so a format such as dd.MM.yy yields the dot.
        if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\''))
            return c;
    }
    return QLatin1Char('/');
}

enum class Direction { None, Ascending, Descending };

Direction directionOf(const QString& text) {
    if (text.compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0)
        return Direction::Ascending;
    if (text.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
        return Direction::Descending;
    // Any other text means no sort at all; sortBy then leaves the rows as they are.
    return Direction::None;
}

}  // namespace

RowValues rowValuesOf(const FileEntry& entry) {
    // The values are matched to the fields of RowValues by position, so this order must follow its
    // declaration.
    return {entry.Name,     entry.SizeBytes,        entry.AllocatedBytes,
            entry.Location, entry.LastWrite.date(), entry.LastWrite.time(),
            entry.DateKey,  entry.AttributeText,    entry.Identity};
}

QString gridDateText(const QDate& date) {
    if (!date.isValid())
        return {};
    // The locale supplies the separator alone; the order is fixed as month, day, year. 7 March
    // 2024 with "/" gives 03/07/24.
    const QChar separator = dateSeparator();
    return date.toString(QStringLiteral("MM")) + separator + date.toString(QStringLiteral("dd")) +
           separator + date.toString(QStringLiteral("yy"));
}

QString gridTimeText(const QTime& time) {
    if (!time.isValid())
        return {};
    // Hours 0 and 12 both show as 12, and 13 shows as 01: 00:05:09 becomes 12:05:09 and 13:05:09
    // becomes 01:05:09, each followed by the locale's morning or afternoon text.
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const QLocale locale;
    return QStringLiteral("%1:%2 %3")
        .arg(hour12, 2, 10, QLatin1Char('0'))
        .arg(time.toString(QStringLiteral("mm:ss")),
             time.hour() < 12 ? locale.amText() : locale.pmText());
}

// p must lie in 1 to rowCount(), as nothing checks it here. The cells get two leading blanks,
// except the blank column, which holds the removal mark or nothing.
QString ResultTable::text(int p, CellArray cell) const {
    const Row& row = rows_[p - 1];
    const Content& c = row.content;
    switch (cell) {
        case CellArray::FileName:
            return cellText(c.name);
        case CellArray::FileSize:
            return cellText(KBCellText(c.sizeBytes));
        case CellArray::Allocated:
            return cellText(KBCellText(c.allocatedBytes));
        case CellArray::Location:
            return cellText(c.location);
        case CellArray::Date:
            return cellText(gridDateText(c.date));
        case CellArray::Time:
            return cellText(gridTimeText(c.time));
        case CellArray::Attribute:
            return cellText(attributeTexts_[c.attribute]);
        case CellArray::Blank:
            break;
    }
    return row.removed ? kRemovalMark : QString();
}

QString ResultTable::listedText(int p, CellArray cell) const {
    const QString shown = text(p, cell);
    // Takes off just the two blanks that text() put in front; blanks that begin a file name itself
    // stay.
    return shown.startsWith(kTwoBlanks) ? shown.mid(kTwoBlanks.size()) : shown;
}

// Gives the exact byte count or the full date key behind a cell whose shown text is shortened;
// other cells have no tag.
QString ResultTable::tag(int p, CellArray cell) const {
    const Content& c = rows_[p - 1].content;
    switch (cell) {
        case CellArray::FileSize:
            return QString::number(c.sizeBytes);
        case CellArray::Allocated:
            return QString::number(c.allocatedBytes);
        case CellArray::Date:
            return dateKeyText(c.dateKey);
        default:
            return {};
    }
}

qint64 ResultTable::numericKey(int p, CellArray cell) const {
    const Content& c = rows_[p - 1].content;
    switch (cell) {
        case CellArray::FileSize:
            return c.sizeBytes;
        case CellArray::Allocated:
            return c.allocatedBytes;
        case CellArray::Date:
            // A missing key is stored as -1 and sorts as 0, so such rows come first in ascending
            // order.
            return std::max<qint64>(c.dateKey, 0);
        default:
            return 0;
    }
}

void ResultTable::setSelected(int first, int last, bool selected) {
    // The range is clipped to the existing rows: 0 to 999 on ten rows selects 1 to 10. A range
    // that is empty after that sends no signal.
    first = std::max(first, 1);
    last = std::min(last, rowCount());
    if (first > last)
        return;
    for (int p = first; p <= last; ++p)
        rows_[p - 1].selected = selected;
    emit rowsChanged(first, last);
}

void ResultTable::invertSelected() {
    if (rows_.empty())
        return;
    for (Row& row : rows_)
        row.selected = !row.selected;
    emit rowsChanged(1, rowCount());
}

void ResultTable::markRemoved(int p) {
    rows_[p - 1].removed = true;
    emit rowsChanged(p, p);
}

void ResultTable::EmptyListBox() {
    Guard guard(QStringLiteral("EmptyListBox"));
    rows_.clear();
    // clear() keeps the capacity, so this asks for the memory of a long list to be given back.
    rows_.shrink_to_fit();
    // Entry 0 is the empty attribute text; rows refer to this list by index, so it may be reset
    // only together with them.
    attributeTexts_ = QStringList{QString()};
    emit rowsReset();
}

bool ResultTable::AppendRow(const RowValues& values) {
    Guard guard(QStringLiteral("AppendRow"));
    if (rowCount() >= kMaxRows)
        return false;
    Row row;
    Content& c = row.content;
    // QString shares its data between copies, so taking the previous row's string avoids holding
    // the same path again for each row.
    c.name = values.name;
    // Consecutive rows mostly come from one directory: they share its text.
    c.location = !rows_.empty() && rows_.back().content.location == values.location
                     ? rows_.back().content.location
                     : values.location;
    c.sizeBytes = values.sizeBytes;
    c.allocatedBytes = values.allocatedBytes;
    bool keyRead = false;
    const qint64 key = values.dateKey.toLongLong(&keyRead);
    // An unreadable or negative key is stored as -1, which dateKeyText turns back into empty text.
    c.dateKey = keyRead && key >= 0 ? key : -1;
    c.date = values.date;
    c.time = values.time;
    // Each different attribute text is stored once and rows keep its index. The index is a
    // quint16, so the list must not grow past 65536 texts.
    qsizetype attribute = attributeTexts_.indexOf(values.attributeText);
    if (attribute < 0) {
        attribute = attributeTexts_.size();
        attributeTexts_.append(values.attributeText);
    }
    c.attribute = quint16(attribute);
    c.identity = values.identity;
    rows_.push_back(std::move(row));
    emit rowsAppended(rowCount(), rowCount());
    return true;
}

Status ResultTable::Swap(int p, int q) {
    if (p < 1 || q < 1 || p > rowCount() || q > rowCount())
        return Failure::of(Err::SubscriptOutOfRange);
    // Only the content changes places; the selected and removed flags stay at p and q.
    std::swap(rows_[p - 1].content, rows_[q - 1].content);
    emit rowsChanged(std::min(p, q), std::max(p, q));
    return {};
}

int ResultTable::compactMarkedRows() {
    int write = 0;
    for (Row& row : rows_) {
        if (row.removed)
            continue;
        // write never runs ahead of the row being visited, so the slot filled has already been
        // read. With the second of three rows marked, the third row's content moves to slot 2,
        // that slot's mark is cleared and the list shrinks to two.
        Row& target = rows_[write++];
        if (&target != &row)
            target.content = std::move(row.content);
        target.removed = false;
    }
    const int removed = rowCount() - write;
    rows_.resize(write);
    if (removed > 0)
        emit rowsReset();
    return removed;
}

std::vector<qint64> ResultTable::numericKeys(CellArray cell) const {
    std::vector<qint64> keys;
    keys.reserve(rows_.size());
    for (int p = 1; p <= rowCount(); ++p)
        keys.push_back(numericKey(p, cell));
    return keys;
}

std::vector<qint64> ResultTable::textKeys(CellArray cell) const {
    std::vector<QString> texts;
    texts.reserve(rows_.size());
    for (int p = 1; p <= rowCount(); ++p)
        texts.push_back(text(p, cell));
    // The ranks stand in for the texts, so text columns and number columns can go through the same
    // sort on qint64 keys.
    return collationRanks(texts);
}

void ResultTable::applyOrder(const std::vector<int>& order) {
    std::vector<Content> content;
    content.reserve(rows_.size());
    // order[p] is the 0-based index of the row whose content goes to place p: {2, 0, 1} puts the
    // third row first. Each index must occur exactly once, since its content is moved out. The
    // separate list is needed because writing in place would overwrite contents still to be moved.
    for (int from : order)
        content.push_back(std::move(rows_[from].content));
    for (size_t p = 0; p < rows_.size(); ++p)
        rows_[p].content = std::move(content[p]);
    emit rowsChanged(1, rowCount());
}

void ResultTable::sortBy(Guard& guard, const QString& direction, CellArray cell) {
    const Direction wanted = directionOf(direction);
    if (wanted == Direction::None || rows_.empty())
        return;
    guard.step([&] {
        // Dates sort by their key and not by the shown text, which starts with the month and would
        // put 03/07/24 before 12/01/23.
        const bool numeric =
            cell == CellArray::FileSize || cell == CellArray::Allocated || cell == CellArray::Date;
        const std::vector<qint64> keys = numeric ? numericKeys(cell) : textKeys(cell);
        applyOrder(selectionSortOrder(keys, wanted == Direction::Descending));
    });
}

void ResultTable::SortName(const QString& direction) {
    Guard guard(QStringLiteral("SortName"));
    sortBy(guard, direction, CellArray::FileName);
}

void ResultTable::SortSize(const QString& direction) {
    Guard guard(QStringLiteral("SortSize"));
    sortBy(guard, direction, CellArray::FileSize);
}

void ResultTable::SortAllocated(const QString& direction) {
    // Rows of equal allocated space end in an order that rests on the size order.
    Guard guard(QStringLiteral("SortAllocated"));
    // Both passes get the same direction, so a text that is neither ASC nor DESC skips both.
    SortSize(direction);
    sortBy(guard, direction, CellArray::Allocated);
}

void ResultTable::SortLocation(const QString& direction) {
    Guard guard(QStringLiteral("SortLocation"));
    sortBy(guard, direction, CellArray::Location);
}

void ResultTable::SortDate(const QString& direction) {
    Guard guard(QStringLiteral("SortDate"));
    sortBy(guard, direction, CellArray::Date);
}

void ResultTable::SortAttribute(const QString& direction) {
    Guard guard(QStringLiteral("SortAttribute"));
    // Sorts by the attribute text, not by the stored index, which merely follows the order in
    // which texts first appeared.
    sortBy(guard, direction, CellArray::Attribute);
}

// The index matches the grid's column boxes 1 to 6; date and time share box 5 and sort together by
// the date key. Other numbers, such as the filler box 7, do nothing.
void ResultTable::sortByHeader(int index, const QString& direction) {
    switch (index) {
        case 1:
            SortName(direction);
            break;
        case 2:
            SortSize(direction);
            break;
        case 3:
            SortAllocated(direction);
            break;
        case 4:
            SortLocation(direction);
            break;
        case 5:
            SortDate(direction);
            break;
        case 6:
            SortAttribute(direction);
            break;
        default:
            break;
    }
}

}  // namespace mv
