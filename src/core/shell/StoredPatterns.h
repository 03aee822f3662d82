// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace mv {

// How patterns stand in the settings file's pattern list: one quoted item per
// line, the list ended by a line such as "[]", "[Reserved]" or the next
// section's header.

// Whether the line ends the pattern list: "[", letters only, "]". Other lines
// are patterns, even when they begin with "[".
bool endsPatternList(const QString& line);

// Whether a pattern read from the list can be a pattern of file names: no
// "/" and no NUL, which no name holds. The loader leaves the others out.
bool patternCanNameFiles(const QString& pattern);

// Whether the pattern, written to the list and read back, is the same pattern
// byte for byte and is read as a pattern: not empty, not a lone blank, nothing
// the quoted-item form changes (a double quote, a line break, text that is no
// valid Unicode), no line that ends the list.
bool patternStorable(const QString& pattern);

}  // namespace mv
