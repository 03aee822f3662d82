// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "core/platform/Removal.h"
#include "core/platform/linux/FileDescriptor.h"

namespace mv {

// A listed file about to be removed: its directory, opened without following
// any link, and its name there. Every removal acts through the directory
// descriptor, so a path swapped after the check can lead nowhere else.
struct ListedFile {
    FileDescriptor dir;
    QList<QByteArray> directory;  // components of the directory's path
    QByteArray name;
    QString path;
    FileIdentity identity;
};

// Opens the directory of path; whether its entry is still the file the scan
// saw is for checkStillListed to tell.
Result<ListedFile> openListedDirectory(const QString& path, const FileIdentity& seen);

// Checks again that the entry is the file the scan saw, unchanged, and no
// directory: 53 when it is gone, 75 when it is another file now or was
// changed since the scan. links, when given, receives the entry's link count.
Status checkStillListed(const ListedFile& file, quint64* links = nullptr);

}  // namespace mv
