// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/results/FileEntry.h"

#include <QLocale>

namespace mv {

namespace {

// Digits grouped in threes, whatever grouping the locale itself prefers: the
// figure is always written as "#,##0".
QString groupedThousands(qint64 value) {
    const QString separator = QLocale().groupSeparator();
    QString digits =
        QString::number(value < 0 ? -static_cast<quint64>(value) : static_cast<quint64>(value));
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, separator);
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

}  // namespace

QString KBText(qint64 bytes) {
    qint64 kb = bytes / 1024;
    if (bytes % 1024 != 0 && bytes > 0)
        ++kb;
    return groupedThousands(kb);
}

QString KBCellText(qint64 bytes) {
    return KBText(bytes) + QStringLiteral(" KB  ");
}

QString listedPath(const QString& location, const QString& name) {
    return location.endsWith(QLatin1Char('/')) ? location + name
                                               : location + QLatin1Char('/') + name;
}

}  // namespace mv
