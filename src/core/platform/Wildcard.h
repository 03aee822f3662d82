// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <string>
#include <vector>

#include "core/platform/Failure.h"

namespace mv {

// The file lister's compiled pattern text. The text holds patterns, each
// preceded by ";" (";*.tmp;*.~*"); an empty item selects nothing. Within a
// pattern "*" stands for any run of characters, "?" for one character, and a
// pattern ending in "." matches only names without an extension ("*." lists
// README but not notes.txt). Case is ignored, outside ASCII too.
//
// Names are matched before anything else is read about a file, so the common
// case (ASCII name, ASCII patterns) runs on bytes without decoding.
class WildcardSet {
  public:
    WildcardSet() = default;

    // Fails with 380 when a pattern holds "/" or a NUL: no file name can
    // contain them, so the lister cannot use such a pattern.
    static Result<WildcardSet> parse(const QString& patternText);
    // The same for patterns given one by one, so that a pattern may hold ";"
    // as file names may. Empty patterns select nothing.
    static Result<WildcardSet> parse(const QStringList& patterns);

    bool matches(QStringView name) const;
    // A name as the file system gives it (bytes, see NativePath.h).
    bool matchesNative(const char* name, qsizetype length) const;
    bool isEmpty() const { return patterns_.empty(); }

  private:
    struct Pattern {
        std::string ascii;      // lower-case bytes; used when asciiOnly
        std::u32string folded;  // case-folded code points
        bool asciiOnly = true;
        bool noExtension = false;
    };

    bool matchesFolded(QStringView name) const;

    std::vector<Pattern> patterns_;
    bool allAscii_ = true;
};

}  // namespace mv
