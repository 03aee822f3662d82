#pragma once

#include <QDateTime>
#include <QString>

#include "platform/FileLister.h"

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

// The size rounded up to whole clusters; a 0-byte file takes one cluster. With
// no usable cluster size (not positive) the size itself.
qint64 AllocatedSize(qint64 size, qint64 clusterSize);

// The date-time sort key: year, day of the year, hour, minute, second run
// together ("1997210130509"); it grows with the time.
QString DateKey(const QDateTime& moment);

// "Read Only\", "Hidden\", "System\", "Directory\" and "Archive" for the set
// bits, in that order.
QString ParseAttributes(quint8 attributes);

// Builds the entry of the file name in directory from its status. A failed
// status read is reported as an unexpected error and the entry keeps its name
// and location, with sizes of 0 and empty date, time and attribute texts.
FileEntry ParseFileInfo(const QString& directory, const QString& name, const Result<FileStat>& stat,
                        qint64 clusterSize);

// The allocation unit in bytes of the volume that holds the path, -1 when the
// volume cannot be reached. Reports nothing.
qint64 GetDrivesAllocUnit(const QString& strDrive);

}  // namespace mv
