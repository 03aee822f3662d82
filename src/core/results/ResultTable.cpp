// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/results/ResultTable.h"

#include <QLocale>
#include <algorithm>
#include <iterator>
#include <utility>

#include "core/results/FileEntry.h"
#include "core/results/SelectionSortOrder.h"
#include "core/shell/Guard.h"

namespace mv {

namespace {

// Turns the stored values of a scan's rows into grid cell texts and sort keys, and keeps the rows
// compact: names lie end to end in one string, and directories and attribute texts are held once
// and referred to by index. Positions passed in count from 1, while the containers count from 0. A
// sort builds one 64-bit key per row, has selectionSortOrder turn the keys into an order, and
// moves the row contents into it. The flag bytes belong to positions and do not travel with the
// contents, so a caller that wants no stale selection clears it before rows move.
const QString kTwoBlanks = QStringLiteral("  ");

QString cellText(QStringView value) {
    QString text;
    text.reserve(kTwoBlanks.size() + value.size());
    return text.append(kTwoBlanks).append(value);
}

// The 13-digit date-time key back as text; an empty key stays empty.
QString dateKeyText(qint64 key) {
    // A negative key means that no key was read. Others are padded with zeros, so key 5 gives
    // "0000000000005".
    return key < 0 ? QString() : QStringLiteral("%1").arg(key, 13, 10, QLatin1Char('0'));
}

// The separator of the locale's short date form; "/" when the form has none
// but blanks (the C locale).
QChar dateSeparator() {
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    for (QChar c : format) {
        // Letters are field codes such as d or M, and the quote only encloses literal text, so
        // neither can be the separator. "dd.MM.yyyy" gives ".".
        if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\''))
            return c;
    }
    return QLatin1Char('/');
}

}  // namespace

std::optional<Column> sortedColumnOfHeader(int header) {
    // Time has no header of its own here, so the table cannot be replaced by a cast: header 6
    // means Attribute, whereas the enumerator with value 5 is Time.
    static constexpr Column sorted[] = {Column::FileName, Column::FileSize, Column::Allocated,
                                        Column::Location, Column::Date,     Column::Attribute};
    if (header < 1 || header > int(std::size(sorted)))
        return std::nullopt;
    return sorted[header - 1];
}

QString ResultRow::path() const {
    return listedPath(location, name);
}

RowValues rowValuesOf(const FileEntry& entry) {
    // Filled by position, so the order must match the members of RowValues. Several of them share
    // a type, and a swapped pair would still compile.
    return {entry.Name,     entry.SizeBytes,        entry.AllocatedBytes,
            entry.Location, entry.LastWrite.date(), entry.LastWrite.time(),
            entry.DateKey,  entry.AttributeText,    entry.Identity};
}

QString gridDateText(const QDate& date) {
    if (!date.isValid())
        return {};
    const QChar separator = dateSeparator();
    // Month, day and year are formatted one by one and joined afterwards, so the separator is
    // never read as part of a format. 7 March 2024 with "/" gives "03/07/24".
    return date.toString(QStringLiteral("MM")) + separator + date.toString(QStringLiteral("dd")) +
           separator + date.toString(QStringLiteral("yy"));
}

QString gridTimeText(const QTime& time) {
    if (!time.isValid())
        return {};
    // Hours 0 and 12 both show as 12, and 13 shows as 01: 00:05:09 becomes "12:05:09" with the AM
    // text, 13:05:09 becomes "01:05:09" with the PM text.
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const QLocale locale;
    return QStringLiteral("%1:%2 %3")
        .arg(hour12, 2, 10, QLatin1Char('0'))
        .arg(time.toString(QStringLiteral("mm:ss")),
             time.hour() < 12 ? locale.amText() : locale.pmText());
}

// Requires p in 1..rowCount(). The name is copied out of names_, because a view into it would not
// survive the table being changed or emptied.
ResultRow ResultTable::row(int p) const {
    const Content& c = rows_.at(p - 1);
    return {name(c).toString(),
            locations_.at(c.location),
            c.sizeBytes,
            c.allocatedBytes,
            c.date,
            c.time,
            attributeTexts_.at(c.attribute),
            c.identity};
}

QString ResultTable::text(int p, Column cell) const {
    const Content& c = rows_.at(p - 1);
    switch (cell) {
        case Column::FileName:
            return cellText(name(c));
        case Column::FileSize:
            return cellText(KBCellText(c.sizeBytes));
        case Column::Allocated:
            return cellText(KBCellText(c.allocatedBytes));
        case Column::Location:
            return cellText(locations_.at(c.location));
        case Column::Date:
            return cellText(gridDateText(c.date));
        case Column::Time:
            return cellText(gridTimeText(c.time));
        case Column::Attribute:
            return cellText(attributeTexts_.at(c.attribute));
        case Column::Blank:
            break;
    }
    // Only the Blank column gets here. Its text carries no leading blanks, unlike that of the
    // other columns.
    return hasFlag(p, Removed) ? kRemovalMark : QString();
}

QString ResultTable::listedText(int p, Column cell) const {
    const QString shown = text(p, cell);
    // Takes off just the prefix that cellText added. A name that itself begins with two blanks is
    // shown with four and comes back with its own two; the removal mark has no prefix and passes
    // unchanged.
    return shown.startsWith(kTwoBlanks) ? shown.mid(kTwoBlanks.size()) : shown;
}

QString ResultTable::tag(int p, Column cell) const {
    const Content& c = rows_.at(p - 1);
    switch (cell) {
        case Column::FileSize:
            return QString::number(c.sizeBytes);
        case Column::Allocated:
            return QString::number(c.allocatedBytes);
        case Column::Date:
            return dateKeyText(c.dateKey);
        default:
            return {};
    }
}

qint64 ResultTable::numericKey(int p, Column cell) const {
    const Content& c = rows_.at(p - 1);
    switch (cell) {
        case Column::FileSize:
            return c.sizeBytes;
        case Column::Allocated:
            return c.allocatedBytes;
        case Column::Date:
            // A row without a date key sorts as 0, although its tag is empty text rather than
            // zeros.
            return std::max<qint64>(c.dateKey, 0);
        default:
            return 0;
    }
}

void ResultTable::setFlag(int p, Flag flag, bool on) {
    // There is no range check here: p must be a row of the table. setSelected clips its range
    // before it calls this.
    quint8& flags = flags_[size_t(p - 1)];
    flags = on ? flags | flag : flags & ~flag;
}

void ResultTable::setSelected(int first, int last, bool selected) {
    first = std::max(first, 1);
    last = std::min(last, rowCount());
    // Clipping can leave nothing, as with row 0 (1..0) or an empty table. Callers rely on this to
    // pass such ranges without a check, and no signal is sent.
    if (first > last)
        return;
    for (int p = first; p <= last; ++p)
        setFlag(p, Selected, selected);
    emit rowsChanged(first, last);
}

void ResultTable::invertSelected() {
    if (rows_.empty())
        return;
    for (quint8& flags : flags_)
        flags ^= Selected;
    emit rowsChanged(1, rowCount());
}

void ResultTable::markRemoved(int p) {
    setFlag(p, Removed, true);
    emit rowsChanged(p, p);
}

void ResultTable::EmptyListBox() {
    Guard guard(QStringLiteral("EmptyListBox"));
    rows_ = {};
    flags_ = {};
    names_ = {};
    locations_ = {};
    // The index map must be emptied together with locations_, or the next scan would be given
    // indexes into a list that no longer holds those directories.
    locationIndexes_ = {};
    // The list starts with the empty text at index 0, which is also the default attribute index of
    // a row.
    attributeTexts_ = QStringList{QString()};
    emit rowsReset();
}

bool ResultTable::AppendRow(const RowValues& values) {
    Guard guard(QStringLiteral("AppendRow"));
    if (rowCount() >= kMaxRows)
        return false;
    Content c;
    // The start must be taken before the name is appended. With "a.txt" already in names_, adding
    // "bc" gives start 5 and length 2.
    c.nameAt = quint32(names_.size());
    c.nameLength = quint16(values.name.size());
    names_.append(values.name);
    c.location = locationIndex(values.location);
    c.sizeBytes = values.sizeBytes;
    c.allocatedBytes = values.allocatedBytes;
    bool keyRead = false;
    const qint64 key = values.dateKey.toLongLong(&keyRead);
    // An empty, unreadable or negative key is stored as -1, the value that dateKeyText shows as
    // empty.
    c.dateKey = keyRead && key >= 0 ? key : -1;
    c.date = values.date;
    c.time = values.time;
    // A linear search is enough, since rows have only a few distinct attribute texts.
    qsizetype attribute = attributeTexts_.indexOf(values.attributeText);
    if (attribute < 0) {
        attribute = attributeTexts_.size();
        attributeTexts_.append(values.attributeText);
    }
    c.attribute = quint16(attribute);
    c.identity = values.identity;
    rows_.append(c);
    // rows_ and flags_ must stay equally long. Both have grown by the time the signal goes out, so
    // a receiver can already read the new row.
    flags_.push_back(0);
    emit rowsAppended(rowCount(), rowCount());
    return true;
}

quint32 ResultTable::locationIndex(const QString& location) {
    const auto known = locationIndexes_.constFind(location);
    if (known != locationIndexes_.constEnd())
        return *known;
    locations_.append(location);
    // The index is that of the entry just appended: the third directory gets 2.
    return *locationIndexes_.insert(location, quint32(locations_.size() - 1));
}

Status ResultTable::Swap(int p, int q) {
    if (p < 1 || q < 1 || p > rowCount() || q > rowCount())
        return Failure::of(Err::SubscriptOutOfRange);
    // Only the contents change places; flags_ is left alone.
    rows_.swapItemsAt(p - 1, q - 1);
    emit rowsChanged(std::min(p, q), std::max(p, q));
    return {};
}

// Closes the gaps in one pass, with write never ahead of p, so no row is overwritten before it has
// been read. If row 2 of 4 is marked, rows 3 and 4 move to 2 and 3. Selected flags do not move
// along, so the selection should be cleared first. The shared locations and attribute texts are
// kept whole, which leaves the stored indexes valid.
int ResultTable::compactMarkedRows() {
    // The names of the rows that stay are gathered anew, so that repeated
    // removals do not leave the names of removed rows behind.
    QString keptNames;
    int write = 0;
    for (int p = 1; p <= rowCount(); ++p) {
        if (hasFlag(p, Removed))
            continue;
        Content c = rows_.at(p - 1);
        // This view points into the old names_, which must therefore stay untouched until the loop
        // is done.
        const QStringView kept = name(c);
        c.nameAt = quint32(keptNames.size());
        keptNames.append(kept);
        rows_[write] = c;
        // Clears the mark at the position written to, which may have belonged to a removed row.
        setFlag(++write, Removed, false);
    }
    const int removed = rowCount() - write;
    rows_.resize(write);
    flags_.resize(size_t(write));
    names_ = keptNames;
    if (removed > 0)
        emit rowsReset();
    return removed;
}

std::vector<qint64> ResultTable::numericKeys(Column cell) const {
    std::vector<qint64> keys;
    keys.reserve(rows_.size());
    for (int p = 1; p <= rowCount(); ++p)
        keys.push_back(numericKey(p, cell));
    return keys;
}

std::vector<qint64> ResultTable::textKeys(Column cell) const {
    std::vector<QString> texts;
    if (cell != Column::Location && cell != Column::Attribute) {
        texts.reserve(rows_.size());
        for (int p = 1; p <= rowCount(); ++p)
            texts.push_back(text(p, cell));
        return collationRanks(texts);
    }
    // Rows share their location and attribute texts: each shared text is
    // ranked once, and the rows take the rank of theirs.
    const bool location = cell == Column::Location;
    // Blanks are put in front here too, so that the shared texts are ranked in the form the cells
    // show.
    for (const QString& shared : location ? locations_ : attributeTexts_)
        texts.push_back(cellText(shared));
    const std::vector<qint64> ranks = collationRanks(texts);
    std::vector<qint64> keys;
    keys.reserve(rows_.size());
    for (const Content& c : rows_)
        keys.push_back(ranks[location ? c.location : c.attribute]);
    return keys;
}

// Moves the rows in place, one cycle of the order at a time: a full table is
// never held twice at once.
void ResultTable::applyOrder(const std::vector<int>& order) {
    std::vector<bool> placed(order.size());
    for (size_t start = 0; start < order.size(); ++start) {
        if (placed[start])
            continue;
        // Must be a copy, because the first step of the cycle overwrites this slot.
        const Content first = rows_.at(qsizetype(start));
        for (size_t to = start;;) {
            placed[to] = true;
            const size_t from = size_t(order[to]);
            if (from == start) {
                rows_[qsizetype(to)] = first;
                break;
            }
            rows_[qsizetype(to)] = rows_.at(qsizetype(from));
            to = from;
        }
    }
    emit rowsChanged(1, rowCount());
}

void ResultTable::sortBy(Guard& guard, Qt::SortOrder order, Column cell) {
    if (rows_.empty())
        return;
    guard.step([&] {
        const bool numeric =
            cell == Column::FileSize || cell == Column::Allocated || cell == Column::Date;
        const std::vector<qint64> keys = numeric ? numericKeys(cell) : textKeys(cell);
        applyOrder(selectionSortOrder(keys, order == Qt::DescendingOrder));
    });
}

void ResultTable::sort(Column column, Qt::SortOrder order) {
    // Each column's sort runs under the name the error log knows it by.
    switch (column) {
        case Column::FileName: {
            Guard guard(QStringLiteral("SortName"));
            sortBy(guard, order, column);
            break;
        }
        case Column::FileSize: {
            Guard guard(QStringLiteral("SortSize"));
            sortBy(guard, order, column);
            break;
        }
        case Column::Allocated: {
            Guard guard(QStringLiteral("SortAllocated"));
            // Sorting by size comes first, so that rows of equal allocated space enter the second
            // sort arranged by size. The other way round, the list would end up in size order.
            sort(Column::FileSize, order);
            sortBy(guard, order, column);
            break;
        }
        case Column::Location: {
            Guard guard(QStringLiteral("SortLocation"));
            sortBy(guard, order, column);
            break;
        }
        case Column::Date: {
            Guard guard(QStringLiteral("SortDate"));
            sortBy(guard, order, column);
            break;
        }
        case Column::Attribute: {
            Guard guard(QStringLiteral("SortAttribute"));
            sortBy(guard, order, column);
            break;
        }
        case Column::Time:
        case Column::Blank:
            break;
    }
}

}  // namespace mv
