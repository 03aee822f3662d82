// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/Wildcard.h"

#include <QList>
#include <algorithm>

#include "core/platform/NativePath.h"

namespace mv {

namespace {

// Compiles wildcard patterns and tests file names against them. parse keeps each pattern both as
// lower-case bytes and as case-folded code points, and records whether the whole set is ASCII. The
// match methods compare bytes while the set and the name are ASCII, and otherwise go through
// matchesFolded on decoded text. Both routes end in globMatch and differ in the fold they pass. A
// set without patterns matches nothing.
constexpr unsigned char lowerAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

// Glob match of a lower-case pattern against a name whose characters pass
// through fold. The part after the last "*" must sit at the end of the name, so
// it is compared first: for "*.ext" patterns that rejects almost every name at
// once. The rest is the usual linear match that backtracks to the last "*".
template <class P, class N, class Fold>
bool globMatch(const P* p, size_t pn, const N* s, size_t sn, Fold fold) {
    size_t lastStar = pn;
    for (size_t i = pn; i-- > 0;) {
        if (p[i] == P('*')) {
            lastStar = i;
            break;
        }
    }
    // Without a star the tail is the whole pattern, so the lengths must agree. For "*.tmp", pn is
    // 5 and lastStar 0, so tail is 4 and "a.tmp" is first compared on ".tmp".
    const size_t tail = lastStar == pn ? pn : pn - lastStar - 1;
    if (lastStar == pn && sn != pn)
        return false;
    if (sn < tail)
        return false;
    for (size_t i = 0; i < tail; ++i) {
        const P pc = p[pn - tail + i];
        if (pc != P('?') && pc != P(fold(s[sn - tail + i])))
            return false;
    }
    if (lastStar == pn)
        return true;
    pn = lastStar + 1;  // the prefix, ending in its "*"
    // Removing the tail keeps it from being matched twice: "ab*ba" against "aba" leaves only "a"
    // for the prefix "ab*", which fails.
    sn -= tail;
    // starP equal to pn means that no star has been met yet, so a mismatch is final.
    size_t pi = 0, si = 0, starP = pn, starS = 0;
    while (si < sn) {
        if (pi < pn && p[pi] == P('*')) {
            starP = pi++;
            starS = si;
        } else if (pi < pn && (p[pi] == P('?') || p[pi] == P(fold(s[si])))) {
            ++pi;
            ++si;
        } else if (starP != pn) {
            // Lets the latest star take one more character and retries what follows it. Earlier
            // stars need no retry, since the latest can absorb whatever they would.
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < pn && p[pi] == P('*'))
        ++pi;
    return pi == pn;
}

std::u32string foldedCodePoints(QStringView text) {
    const QString folded = text.toString().toCaseFolded();
    std::u32string out;
    out.reserve(folded.size());
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const char16_t c = folded[i].unicode();
        // A surrogate pair becomes one code point, so that "?" matches it as one character. An
        // unpaired surrogate is kept as it is.
        if (QChar::isHighSurrogate(c) && i + 1 < folded.size() &&
            QChar::isLowSurrogate(folded[i + 1].unicode())) {
            out += QChar::surrogateToUcs4(c, folded[i + 1].unicode());
            ++i;
        } else {
            out += char32_t(c);
        }
    }
    return out;
}

}  // namespace

Result<WildcardSet> WildcardSet::parse(const QString& patternText) {
    return parse(patternText.split(QLatin1Char(';')));
}

Result<WildcardSet> WildcardSet::parse(const QStringList& patterns) {
    WildcardSet set;
    for (QStringView item : patterns) {
        // One unusable pattern fails the whole parse, even when the others are fine.
        if (item.contains(QLatin1Char('/')) || item.contains(QChar(0)))
            return Failure::of(Err::InvalidPropertyValue);
        if (item.isEmpty())
            continue;
        Pattern pattern;
        // Only one dot is taken off: "*." becomes "*" with noExtension set. The view is a copy, so
        // the caller's list stays unchanged.
        if (item.endsWith(QLatin1Char('.'))) {
            pattern.noExtension = true;
            item.chop(1);
        }
        pattern.folded = foldedCodePoints(item);
        for (const QChar c : item) {
            if (c.unicode() >= 0x80)
                pattern.asciiOnly = false;
            // For a character outside ASCII this byte is meaningless, but allAscii_ is then false
            // and the byte route is not taken.
            pattern.ascii += char(lowerAscii(uchar(c.unicode() & 0xFF)));
        }
        set.allAscii_ = set.allAscii_ && pattern.asciiOnly;
        set.patterns_.push_back(std::move(pattern));
    }
    return set;
}

bool WildcardSet::matchesNative(const char* name, qsizetype length) const {
    if (patterns_.empty())
        return false;
    const auto* s = reinterpret_cast<const unsigned char*>(name);
    const auto n = size_t(length);
    // A single non-ASCII pattern sends even ASCII names to the folded route, because some
    // non-ASCII characters fold to ASCII letters, as the Kelvin sign does to "k".
    if (!allAscii_ || std::any_of(s, s + n, [](unsigned char c) { return c >= 0x80; }))
        return matchesFolded(fromNativePath(name, length));
    // The dot is searched for at most once a name, and only when a noExtension pattern comes up. A
    // leading dot counts, so "*." passes over ".bashrc".
    bool hasDot = false;
    bool dotKnown = false;
    for (const Pattern& p : patterns_) {
        if (p.noExtension) {
            if (!dotKnown) {
                hasDot = std::find(s, s + n, '.') != s + n;
                dotKnown = true;
            }
            if (hasDot)
                continue;
        }
        if (globMatch(p.ascii.data(), p.ascii.size(), s, n, lowerAscii))
            return true;
    }
    return false;
}

bool WildcardSet::matches(QStringView name) const {
    if (patterns_.empty())
        return false;
    const bool asciiName =
        std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!allAscii_ || !asciiName)
        return matchesFolded(name);
    // Lossless here, since each character is below 0x80.
    const QByteArray bytes = name.toLatin1();
    return matchesNative(bytes.constData(), bytes.size());
}

bool WildcardSet::matchesFolded(QStringView name) const {
    const std::u32string folded = foldedCodePoints(name);
    const bool hasDot = folded.find(U'.') != std::u32string::npos;
    // Both sides are already folded, so globMatch gets an identity fold.
    const auto same = [](char32_t c) { return c; };
    for (const Pattern& p : patterns_) {
        if (p.noExtension && hasDot)
            continue;
        if (globMatch(p.folded.data(), p.folded.size(), folded.data(), folded.size(), same))
            return true;
    }
    return false;
}

}  // namespace mv
