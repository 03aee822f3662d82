// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace mv {

// The rules of the pattern list on the File Patterns tab, apart from its
// widgets. A pattern is a Linux file name in which "*" and "?" are wildcards:
// several dots, a leading dot, "~", "#", "$", blanks and extensions of any
// length are its own characters, and it means what it says (.nfs* is every
// name that begins with .nfs, core is the name core). Entries are unique,
// ignoring case.

// The typing rule of the entry box for one printable character: only "/",
// which no file name holds, is dropped.
bool patternCharacterAccepted(QChar typed);

// Whether a trimmed entry can be a pattern of file names that the settings
// file keeps unchanged (StoredPatterns.h), without control characters. Text
// pasted into the entry box passes the typing rule by.
bool patternKeepable(const QString& pattern);

// Whether the pattern has no character of its own but dots ("*", "*.*", "*.",
// "?*"): it would match nearly every file.
bool patternMatchesNearlyEverything(const QString& pattern);

// The form the list cannot take for a new pattern: a last character ".", which
// in the lists of earlier versions stands for "a name without extension" and
// keeps that meaning there.
bool patternFormInvalid(const QString& pattern);

// The index of the first entry equal to text ignoring case, or -1.
qsizetype indexIgnoringCase(const QStringList& list, const QString& text);

// The list with the default patterns heading it in their fixed order and the
// user's other patterns after them, in their order.
QStringList withDefaultPatternsRestored(const QStringList& list);

}  // namespace mv
