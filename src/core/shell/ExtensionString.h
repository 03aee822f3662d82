// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace mv {

// An extension string holds a list of extensions in one text, the entries
// concatenated in list order without separator, each beginning with "."
// (".sys.com.exe"). Its end may carry one extra "." as end marker; the marker is
// no entry. Strings and entries may be of any length (the old writer walked the
// string with 8-bit positions and so stopped at 255 characters).

// Appends the end marker to a non-empty string that does not end in "." yet.
// The splitting code of the program keeps the marker in the stored string.
void ensureEndMarker(QString& extensions);

// The entries: with the end marker in place, every entry runs from one "." up to
// the character before the next one. An empty string, or the marker alone, holds
// no entry.
QStringList splitExtensions(const QString& extensions);

// The extension string of the entries, in their order, without end marker.
QString joinExtensions(const QStringList& entries);

}  // namespace mv
