#pragma once

#include <QString>
#include <QStringList>

namespace mv {

// The rules of the pattern list on the File Patterns tab, apart from its
// widgets. A pattern the user adds holds none of the characters :;\/[]| and at
// most one "."; once normalised it always holds a ".". Entries are unique,
// ignoring case.

// The typing rule of the entry box for one printable character, given the
// box's text after any selected text was erased: a second "." and the seven
// characters :;\/[]| are dropped.
bool patternCharacterAccepted(const QString& text, QChar typed);

// Whether a trimmed entry holds only what the list and the settings file can
// keep: none of the seven characters above, no double quote (the file's field
// reader would cut the entry there) and at most one ".". Text pasted into the
// entry box passes the typing rule by.
bool patternStorable(const QString& pattern);

// A trimmed, non-empty entry as the list holds it: a leading "." gains a "*"
// in front (.tmp -> *.tmp), and a "." is appended when there is none
// (tmp -> tmp.).
QString normalisedPattern(const QString& pattern);

// The wildcard forms the scan cannot use: an extension of more than four
// characters, a first "." not directly after the first "*", a second "*" that
// is not the last character, or a "*" without "." that is not the last
// character.
bool patternFormInvalid(const QString& pattern);

// The index of the first entry equal to text ignoring case, or -1.
qsizetype indexIgnoringCase(const QStringList& list, const QString& text);

// The list with the six default patterns heading it in their fixed order and
// the user's other patterns after them, in their order.
QStringList withDefaultPatternsRestored(const QStringList& list);

}  // namespace mv
