// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace mv {

// The rules of the restricted-extension list that the File Restrictions dialog
// edits, apart from its widgets. An entry is "." and up to four characters; the
// list is kept sorted alphabetically ignoring case.

// Whether a trimmed entry has the form of an extension: its first "." is its
// first character and it has at most five characters.
bool extensionFormValid(const QString& extension);

// Whether the settings file can keep the entry: a line holding "[" would end
// the list when the file is read again, and a double quote would cut the entry
// short.
bool extensionStorable(const QString& extension);

// Where an entry goes in the sorted list: after every entry that sorts before
// it or equal to it, ignoring case.
qsizetype sortedPosition(const QStringList& sorted, const QString& extension);

// "Restore Default Extensions": every entry that occurs anywhere inside the
// default string (ignoring case) leaves the list, so .dl goes with .dll; then
// every default entry takes its sorted place. The user's other entries stay.
QStringList withDefaultExtensionsRestored(const QStringList& sorted, const QString& defaults);

// The settings file's fields up to the "[UserExtentions]" header (compared
// exactly) followed by that header and the entries: the whole file when it has
// no such section.
QStringList withUserExtensionSection(const QStringList& fields, const QStringList& entries);

}  // namespace mv
