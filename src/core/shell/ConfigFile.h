// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include "core/platform/Failure.h"
#include "core/shell/AppSettings.h"

namespace mv {

// The configuration file "mrvnts.cfg" in the program directory: every line one
// quoted text item, ended by CR LF. Line texts are section headers (any text
// holding "["; "[]" and "[Reserved]" end lists), key lines ("Tips = True") and
// list entries. The pattern list alone ends only at a header-shaped line
// (StoredPatterns.h), so that its patterns may hold "[".

QString configFilePath();

// Creates the file with the built-in defaults when it is missing, then drives
// sink with every setting it recognises. A sink method may throw a Failure (a
// value its control refuses); the loader reports it and goes on with the next
// line. Lines the writers never produce (empty, no "=" outside a list, a leading
// "=") are reported once each and skipped. A "New" line in the drive list is
// passed on as markDriveListNew(). A stored pattern that no file name can
// match (it holds "/") is left out and reported with those lines. When the
// file can be neither found nor created, that is reported once and the sink is
// left untouched.
void GetDataBase(SettingsSink& sink);

// Writes the fresh file (freshConfigLines), replacing any file of that name.
void CreateSettingsFile();

// Writes the whole file from settings (savedConfigLines) and, when that
// succeeded, clears flags.SettingsChanged.
void SaveDataBase(const AppSettings& settings, SettingsFlags& flags);

// The line texts (without quotes) of a fresh file and of a saved one. A save
// with no pattern writes the fallback patterns, and with no drive ticked the
// caption of the system volume.
QStringList freshConfigLines();
QStringList savedConfigLines(const AppSettings& settings);

// Replaces the configuration file by the given line texts, each written as one
// quoted item. The new contents go to a temporary file beside it that is renamed
// over the old one only when written completely, so a failure keeps the
// previous file.
Status writeConfigFile(const QStringList& lineTexts);

// The fresh file's pattern list and its extension list (used for both extension
// sections), also what "Restore Defaults" and "Restore Default Extensions" put
// back.
const QStringList& defaultPatternList();
const QStringList& defaultExtensionList();
QString defaultExtensionString();  // the entries joined, without end marker

// The numeric value of a setting: leading blanks skipped, an optional sign,
// then the digits up to the first other character; no digits gives 0. Fails
// with an overflow beyond the 16-bit range.
Result<qint16> settingNumber(const QString& value);

}  // namespace mv
