// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/scan/FileRecord.h"

#include "core/log/DateTexts.h"
#include "core/platform/Platform.h"
#include "core/shell/Guard.h"

namespace mv {

// Turns a file's name and status into the entry listed for it, with sizes, dates and attributes
// also as text. ParseFileInfo() puts the entry together from the helpers above it. The -1 that
// GetDrivesAllocUnit() gives on failure, passed on as the cluster size, makes AllocatedSize()
// return the size unrounded.
qint64 AllocatedSize(qint64 size, qint64 clusterSize) {
    if (clusterSize <= 0)
        return size;
    // With clusters of 4,096 bytes, 8,192 stays as it is and 5,000 becomes 8,192. Zero is kept out
    // of this test so that it gets a full cluster below.
    if (size > 0 && size % clusterSize == 0)
        return size;
    return (size / clusterSize) * clusterSize + clusterSize;
}

QString DateKey(const QDateTime& moment) {
    const QDate d = moment.date();
    const QTime t = moment.time();
    // The fixed widths with leading zeros make text order follow time order: 9 February 1998,
    // 07:05:03 gives "1998040070503".
    return QString::asprintf("%04d%03d%02d%02d%02d", d.year(), d.dayOfYear(), t.hour(), t.minute(),
                             t.second());
}

QString ParseAttributes(quint8 attributes) {
    static const struct {
        quint8 bit;
        const char* word;
    } words[] = {{Attr::ReadOnly, "Read Only"},
                 {Attr::Hidden, "Hidden"},
                 {Attr::System, "System"},
                 {Attr::Directory, "Directory"},
                 {Attr::Archive, "Archive"}};
    QString text;
    for (const auto& w : words) {
        if (!(attributes & w.bit))
            continue;
        text += QLatin1String(w.word);
        // The backslash stays even when no word follows: Hidden alone gives "Hidden\", read-only
        // with archive "Read Only\Archive".
        if (w.bit != Attr::Archive)
            text += QLatin1Char('\\');
    }
    return text;
}

FileEntry ParseFileInfo(const QString& directory, const QString& name, const Result<FileStat>& stat,
                        qint64 clusterSize) {
    Guard guard(QStringLiteral("ParseFileInfo"));
    FileEntry entry;
    entry.Name = name;
    // "/tmp/" is stored as "/tmp"; the length test keeps the root "/" from becoming empty.
    entry.Location = directory.size() > 1 && directory.endsWith(QLatin1Char('/'))
                         ? directory.chopped(1)
                         : directory;
    // Has to come before stat is dereferenced, since a failed result holds no status to read.
    if (!guard.check(stat)) {
        entry.SizeText = KBCellText(0);
        entry.AllocatedText = KBCellText(0);
        return entry;
    }
    entry.SizeBytes = stat->size;
    entry.SizeText = KBCellText(entry.SizeBytes);
    entry.AllocatedBytes = AllocatedSize(entry.SizeBytes, clusterSize);
    entry.AllocatedText = KBCellText(entry.AllocatedBytes);
    entry.LastWrite = stat->lastWrite();
    entry.Identity = stat->identity();
    entry.DateText = shortDateText(entry.LastWrite.date());
    entry.DateKey = DateKey(entry.LastWrite);
    entry.TimeText = longTimeText(entry.LastWrite.time());
    entry.AttributeText = ParseAttributes(stat->attributes);
    return entry;
}

qint64 GetDrivesAllocUnit(const QString& strDrive) {
    VolumeService& volumes = platform().volumes();
    const Result<qint64> unit = volumes.allocationUnit(volumes.volumeOf(strDrive));
    return unit.ok() ? *unit : -1;
}

}  // namespace mv
