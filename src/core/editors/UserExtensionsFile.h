// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace mv {

// The temporary file through which the File Restrictions dialog rewrites the
// settings file: "Temp.tmp" in the program directory.
QString temporaryFilePath();

// Rewrites the [UserExtentions] section of the settings file, always its last,
// with the entries, one per line; every field before the section is copied as
// one quoted line. The new contents are written to "Temp.tmp" and that file is
// renamed over "mrvnts.cfg" only once it is complete: a settings file that
// cannot be read, or a temporary file that cannot be written, leaves the
// settings file untouched and no "Temp.tmp" behind; the failure is reported.
void SaveUserExtensionsToFile(const QStringList& entries);

}  // namespace mv
