// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>

#include "core/results/ResultTable.h"

namespace mv::test {

// The locale the result texts are checked in: US date form and "1,234" numbers.
inline void pinUsLocale() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// A row whose file name is its id and whose other cells have plain defaults.
inline RowValues rowValues(const QString& id, qint64 sizeBytes = 1000,
                           qint64 allocatedBytes = 4096) {
    RowValues row;
    row.name = id;
    row.sizeBytes = sizeBytes;
    row.allocatedBytes = allocatedBytes;
    row.location = QStringLiteral("/tmp");
    row.date = QDate(1997, 7, 29);
    row.time = QTime(13, 5, 9);
    row.dateKey = QStringLiteral("1997210130509");
    return row;
}

// Appends rows with the given allocated sizes, named "1", "2", ...
inline void appendAllocated(ResultTable& table, std::initializer_list<qint64> allocated) {
    for (qint64 bytes : allocated) {
        if (!table.AppendRow(rowValues(QString::number(table.rowCount() + 1), 100, bytes)))
            return;
    }
}

}  // namespace mv::test
