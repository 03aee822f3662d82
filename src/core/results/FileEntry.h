// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>

#include "core/platform/FileLister.h"

namespace mv {

// One accepted file, in the texts the results grid shows and the values it
// sorts on. Byte counts are 64-bit, so files over 2 GiB keep their size.
struct FileEntry {
    QString Name;               // without directory
    qint64 AllocatedBytes = 0;  // the size rounded up to whole clusters
    QString AllocatedText;      // KBText(AllocatedBytes) + " KB  "
    qint64 SizeBytes = 0;
    QString SizeText;       // KBText(SizeBytes) + " KB  "
    QString Location;       // the directory, "/" for the root, else without trailing "/"
    QString DateText;       // short date form
    QString DateKey;        // 13 digits: yyyy ddd hh mm ss
    QString TimeText;       // long time form
    QString AttributeText;  // "Read Only\Archive"; empty when no attribute is set
    QDateTime LastWrite;    // the moment behind DateText and TimeText, for display forms
    FileIdentity Identity;  // the file the scan saw; a removal acts only on it
};

// A byte count as whole kilobytes rounded up, digits grouped in thousands with
// the locale's group separator ("#,##0"): 1025 -> "2", 1536000 -> "1,500".
QString KBText(qint64 bytes);

// The size and allocated texts of the grid: KBText followed by " KB  ".
QString KBCellText(qint64 bytes);

// The full path of a listed file: its directory, a "/" unless the directory
// already ends in one (the root), and its name.
QString listedPath(const QString& location, const QString& name);

}  // namespace mv
