// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>
#include <vector>

#include "core/platform/Failure.h"
#include "core/platform/FileLister.h"
#include "core/platform/NativePath.h"

namespace mv {

class Guard;
struct FileEntry;

// The eight columns of the results grid, in order (with the designer names
// of their cell arrays).
enum class Column {
    FileName,   // lblFileName
    FileSize,   // lblFileSize, tag: size in bytes
    Allocated,  // lblAllocated, tag: allocated bytes
    Location,   // lblLocation
    Date,       // lblDate, tag: date-time sort key
    Time,       // lblTime
    Attribute,  // lblAttribute
    Blank,      // lblBlank: empty, or the removal mark
};
constexpr int kColumnCount = 8;

// The column that header 1..6 of the grid sorts (the date header sorts by date
// and time); none for any other header.
std::optional<Column> sortedColumnOfHeader(int header);

// One row as its file was found: the values removals, the command line and the
// viewer work with. The cell texts are formed from them for the grid only.
struct ResultRow {
    // The name without directory, as read from the directory: a name that is
    // not valid UTF-8 keeps its bytes (NativePath.h), which nameBytes() gives
    // back unchanged.
    QString name;
    QString location;  // the directory, "/" for the root, else without trailing "/"
    qint64 sizeBytes = 0;
    qint64 allocatedBytes = 0;
    QDate date;  // of the last write, local time; invalid when unknown
    QTime time;
    QString attributeText;  // "Read Only\Archive"; empty when no attribute is set
    FileIdentity identity;  // the file the scan saw

    QByteArray nameBytes() const { return toNativePath(name); }
    QByteArray locationBytes() const { return toNativePath(location); }
    // The full path: location, a "/" unless it ends in one, and the name.
    QString path() const;
};

// The plain values one accepted file brings to the table; the cell texts are
// formed from them when they are read.
struct RowValues {
    QString name;
    qint64 sizeBytes = 0;
    qint64 allocatedBytes = 0;
    QString location;
    QDate date;
    QTime time;
    QString dateKey;  // the 13-digit date-time key
    QString attributeText;
    FileIdentity identity;
};

// The values of an accepted file.
RowValues rowValuesOf(const FileEntry& entry);

// The date as the grid shows it: "mm/dd/yy" with the locale's date separator.
QString gridDateText(const QDate& date);
// The time as the grid shows it: "hh:mm:ss" on the 12-hour clock, a blank, and
// the locale's AM or PM designator.
QString gridTimeText(const QTime& time);

// The rows of the latest scan, positions 1 to rowCount(), in display order. Each
// row has eight cells with a text and a tag, and a selected flag. The grid draws
// from it; the selection, the sorts and the removal runs change it. Bulk changes
// are announced once, never per row. A row keeps only its values (the rows of
// one directory share its location); the texts and tags are formed from them
// when read, so a full table stays small.
class ResultTable : public QObject {
    Q_OBJECT
  public:
    static constexpr int kMaxRows = 32766;
    static inline const QString kRemovalMark = QStringLiteral("Deleted");

    using QObject::QObject;

    int rowCount() const { return static_cast<int>(rows_.size()); }
    // The values of row p.
    ResultRow row(int p) const;
    qint64 allocatedBytes(int p) const { return rows_.at(p - 1).allocatedBytes; }

    // The texts of the grid's cells, for painting and screen readers.
    QString text(int p, Column cell) const;
    // The sort key of a size, allocated or date cell as text.
    QString tag(int p, Column cell) const;
    // The cell text without its surrounding blanks.
    QString plainText(int p, Column cell) const { return text(p, cell).trimmed(); }
    // The text without the two blanks the table puts before it. Unlike
    // plainText, it keeps blanks that belong to a file name.
    QString listedText(int p, Column cell) const;

    bool isSelected(int p) const { return hasFlag(p, Selected); }
    // Sets the selected flag of rows first..last (clipped to the table).
    void setSelected(int first, int last, bool selected);
    void invertSelected();

    // Puts the removal mark "Deleted" on row p.
    void markRemoved(int p);
    bool isMarkedRemoved(int p) const { return hasFlag(p, Removed); }

    // Removes every row.
    void EmptyListBox();
    // Adds row n + 1, unselected and unmarked. False when the table is full: the
    // row is not added and the scan must stop.
    [[nodiscard]] bool AppendRow(const RowValues& values);
    [[nodiscard]] bool AppendRow(const FileEntry& entry) { return AppendRow(rowValuesOf(entry)); }
    // Exchanges the seven content cells (texts and tags) of rows p and q; the
    // blank cells and the selected flags stay. Positions outside the table fail
    // with error 9.
    Status Swap(int p, int q);
    // Removes the rows that carry the removal mark, keeping the order of the
    // others, and empties the blank cells of the kept rows. Gives the number
    // removed.
    int compactMarkedRows();

    // Sorts the rows by the name, size, allocated, location, date (with the
    // time) or attribute column; the others sort nothing. Rows of equal
    // allocated space end in an order that rests on the size order.
    void sort(Column column, Qt::SortOrder order);

  signals:
    void rowsAppended(int first, int last);
    // Texts, tags or selected flags of rows first..last changed.
    void rowsChanged(int first, int last);
    // The row count changed other than by appending.
    void rowsReset();

  private:
    // What the seven content cells show, and the file behind them. A row holds
    // numbers only: its name lies in names_, its location and attribute texts
    // are shared with other rows. Rows then move cheaply when sorted, and a
    // full table takes some 2 MB rather than three times that.
    struct Content {
        qint64 sizeBytes = 0;
        qint64 allocatedBytes = 0;
        qint64 dateKey = -1;  // none
        QDate date;
        FileIdentity identity;
        QTime time;
        quint32 nameAt = 0;      // where the name begins in names_
        quint32 location = 0;    // index in locations_
        quint16 nameLength = 0;  // a file name has at most 255 characters
        quint16 attribute = 0;   // index in attributeTexts_
    };
    enum Flag : quint8 { Removed = 1, Selected = 2 };  // the removal mark, the selected flag

    QStringView name(const Content& c) const {
        return QStringView(names_).mid(c.nameAt, c.nameLength);
    }
    bool hasFlag(int p, Flag flag) const { return flags_[size_t(p - 1)] & flag; }
    void setFlag(int p, Flag flag, bool on);
    quint32 locationIndex(const QString& location);
    // The sort key of a size, allocated or date cell as a number (64-bit).
    qint64 numericKey(int p, Column cell) const;
    std::vector<qint64> numericKeys(Column cell) const;
    std::vector<qint64> textKeys(Column cell) const;
    void sortBy(Guard& guard, Qt::SortOrder order, Column cell);
    // Moves the content of the rows into the order the selection sort leaves them.
    void applyOrder(const std::vector<int>& order);

    // A QList grows in place where it can: a full table is never copied
    // into a block twice its size.
    QList<Content> rows_;
    // The Flag bits of each row; they stay with the position.
    std::vector<quint8> flags_;
    // The file names of all rows, one after another.
    QString names_;
    // Each directory once, whatever the order of the rows, and where it is.
    QStringList locations_;
    QHash<QString, quint32> locationIndexes_;
    QStringList attributeTexts_{QString()};  // the few distinct attribute texts
};

}  // namespace mv
