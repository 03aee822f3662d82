#include "results/ResultTable.h"

#include <QLocale>
#include <algorithm>
#include <utility>

#include "results/SelectionSortOrder.h"
#include "scan/FileRecord.h"
#include "shell/Guard.h"

namespace mv {

namespace {

const QString kTwoBlanks = QStringLiteral("  ");

int contentIndex(CellArray cell) {
    return static_cast<int>(cell);
}

// The separator of the locale's short date form; "/" when the form has none
// but blanks (the C locale).
QChar dateSeparator() {
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    for (QChar c : format) {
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
    return Direction::None;
}

}  // namespace

RowValues rowValuesOf(const FileEntry& entry) {
    return {entry.Name,          entry.SizeBytes,    entry.SizeText,         entry.AllocatedBytes,
            entry.AllocatedText, entry.Location,     entry.LastWrite.date(), entry.LastWrite.time(),
            entry.DateKey,       entry.AttributeText, entry.Identity};
}

QString gridDateText(const QDate& date) {
    if (!date.isValid())
        return {};
    const QChar separator = dateSeparator();
    return date.toString(QStringLiteral("MM")) + separator + date.toString(QStringLiteral("dd")) +
           separator + date.toString(QStringLiteral("yy"));
}

QString gridTimeText(const QTime& time) {
    if (!time.isValid())
        return {};
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const QLocale locale;
    return QStringLiteral("%1:%2 %3")
        .arg(hour12, 2, 10, QLatin1Char('0'))
        .arg(time.toString(QStringLiteral("mm:ss")),
             time.hour() < 12 ? locale.amText() : locale.pmText());
}

const QString& ResultTable::text(int p, CellArray cell) const {
    const Row& row = rows_[p - 1];
    return cell == CellArray::Blank ? row.blank : row.content->cells[contentIndex(cell)].text;
}

QString ResultTable::listedText(int p, CellArray cell) const {
    const QString& cellText = text(p, cell);
    return cellText.startsWith(kTwoBlanks) ? cellText.mid(kTwoBlanks.size()) : cellText;
}

const QString& ResultTable::tag(int p, CellArray cell) const {
    static const QString none;
    return cell == CellArray::Blank ? none : rows_[p - 1].content->cells[contentIndex(cell)].tag;
}

qint64 ResultTable::numericKey(int p, CellArray cell) const {
    return cell == CellArray::Blank ? 0 : rows_[p - 1].content->cells[contentIndex(cell)].key;
}

void ResultTable::setSelected(int first, int last, bool selected) {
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
    rows_[p - 1].blank = kRemovalMark;
    emit rowsChanged(p, p);
}

void ResultTable::EmptyListBox() {
    Guard guard(QStringLiteral("EmptyListBox"));
    rows_.clear();
    emit rowsReset();
}

bool ResultTable::AppendRow(const RowValues& values) {
    Guard guard(QStringLiteral("AppendRow"));
    if (rowCount() >= kMaxRows)
        return false;
    Row row;
    row.content = std::make_unique<Content>();
    auto set = [&row](CellArray cell, const QString& text, const QString& tag = {}) {
        row.content->cells[contentIndex(cell)] = {kTwoBlanks + text, tag, tag.toLongLong()};
    };
    set(CellArray::FileName, values.name);
    set(CellArray::FileSize, values.sizeText, QString::number(values.sizeBytes));
    set(CellArray::Allocated, values.allocatedText, QString::number(values.allocatedBytes));
    set(CellArray::Location, values.location);
    set(CellArray::Date, gridDateText(values.date), values.dateKey);
    set(CellArray::Time, gridTimeText(values.time));
    set(CellArray::Attribute, values.attributeText);
    row.content->identity = values.identity;
    rows_.push_back(std::move(row));
    emit rowsAppended(rowCount(), rowCount());
    return true;
}

Status ResultTable::Swap(int p, int q) {
    if (p < 1 || q < 1 || p > rowCount() || q > rowCount())
        return Failure::of(Err::SubscriptOutOfRange);
    std::swap(rows_[p - 1].content, rows_[q - 1].content);
    emit rowsChanged(std::min(p, q), std::max(p, q));
    return {};
}

int ResultTable::compactMarkedRows() {
    int write = 0;
    for (Row& row : rows_) {
        if (row.blank == kRemovalMark)
            continue;
        Row& target = rows_[write++];
        if (&target != &row)
            target.content = std::move(row.content);
        target.blank.clear();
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
    for (const Row& row : rows_)
        keys.push_back(row.content->cells[contentIndex(cell)].key);
    return keys;
}

std::vector<qint64> ResultTable::textKeys(CellArray cell) const {
    std::vector<QString> texts;
    texts.reserve(rows_.size());
    for (const Row& row : rows_)
        texts.push_back(row.content->cells[contentIndex(cell)].text);
    return collationRanks(texts);
}

void ResultTable::applyOrder(const std::vector<int>& order) {
    std::vector<std::unique_ptr<Content>> content;
    content.reserve(rows_.size());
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
    sortBy(guard, direction, CellArray::Attribute);
}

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
