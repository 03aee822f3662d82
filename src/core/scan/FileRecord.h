// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>

#include "core/platform/FileLister.h"
#include "core/results/FileEntry.h"

namespace mv {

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
