// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <vector>

#include "core/platform/Failure.h"
#include "core/platform/FileLister.h"

namespace mv {

class Guard;
struct FileEntry;

// The eight cell arrays of the results grid, in column order.
enum class CellArray {
    FileName,   // lblFileName
    FileSize,   // lblFileSize, tag: size in bytes
    Allocated,  // lblAllocated, tag: allocated bytes
    Location,   // lblLocation
    Date,       // lblDate, tag: date-time sort key
    Time,       // lblTime
    Attribute,  // lblAttribute
    Blank,      // lblBlank: empty, or the removal mark
};
constexpr int kCellArrayCount = 8;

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
    QString text(int p, CellArray cell) const;
    QString tag(int p, CellArray cell) const;
    // The cell text without its surrounding blanks: what other parts read.
    QString plainText(int p, CellArray cell) const { return text(p, cell).trimmed(); }
    // The value as it was listed: the text without the two blanks the table puts
    // before it. Unlike plainText, it keeps blanks that belong to a file name.
    QString listedText(int p, CellArray cell) const;
    // The tag of a size, allocated or date cell read as a number (64-bit).
    qint64 numericKey(int p, CellArray cell) const;
    qint64 allocatedKey(int p) const { return numericKey(p, CellArray::Allocated); }

    // The file the scan saw for row p.
    const FileIdentity& identity(int p) const { return rows_.at(p - 1).identity; }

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

    // The sorts of the six columns. direction is "ASC" or "DESC" (case ignored);
    // any other text sorts nothing.
    void SortName(const QString& direction);
    void SortSize(const QString& direction);
    void SortAllocated(const QString& direction);
    void SortLocation(const QString& direction);
    void SortDate(const QString& direction);
    void SortAttribute(const QString& direction);
    // The sort of header index 1..6; other indexes sort nothing.
    void sortByHeader(int index, const QString& direction);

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
    std::vector<qint64> numericKeys(CellArray cell) const;
    std::vector<qint64> textKeys(CellArray cell) const;
    void sortBy(Guard& guard, const QString& direction, CellArray cell);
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
