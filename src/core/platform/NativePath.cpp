// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/NativePath.h"

namespace mv {

namespace {

// Converts file names between the system's bytes and QString so that undecodable bytes survive the
// round trip. Decoding takes each valid UTF-8 sequence as a character and adds this base to any
// other byte; encoding subtracts it again. The two directions must agree on this base and on the
// range U+DC80 to U+DCFF.
constexpr char16_t EscapeBase = 0xDC00;

// Length of the valid UTF-8 sequence at s (at most n bytes) and its code point;
// 0 when the bytes there are no valid sequence.
int decodeSequence(const unsigned char* s, qsizetype n, char32_t& codePoint) {
    const unsigned char b = s[0];
    int length;
    char32_t cp;
    char32_t least;
    // C0 and C1 could only start overlong forms, and F5 upwards would pass U+10FFFF, so neither
    // counts as a lead byte.
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        cp = b & 0x1F;
        least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        cp = b & 0x0F;
        least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        cp = b & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (n < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    // Refuses overlong forms, such as E0 80 80, and encoded surrogates. ED B2 80 would otherwise
    // decode to U+DC80, the mark for a lone byte 80, and encoding would return one byte instead of
    // three.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    codePoint = cp;
    return length;
}

void appendUtf8(QByteArray& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace

QString fromNativePath(const char* bytes, qsizetype length) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    qsizetype i = 0;
    // A pure ASCII name needs no decoding; otherwise the loop below starts at the first byte above
    // 7F.
    while (i < length && s[i] < 0x80)
        ++i;
    if (i == length)
        return QString::fromLatin1(bytes, length);
    QString out;
    out.reserve(length);
    out += QLatin1String(bytes, i);
    while (i < length) {
        if (s[i] < 0x80) {
            out += QChar(char16_t(s[i]));
            ++i;
            continue;
        }
        char32_t cp = 0;
        const int n = decodeSequence(s + i, length - i, cp);
        if (n == 0) {
            // Only one byte is escaped before decoding resumes, so a valid sequence right after it
            // is still read. A lone E9 becomes U+DCE9.
            out += QChar(char16_t(EscapeBase + s[i]));
            ++i;
        } else {
            const char32_t one[1] = {cp};
            out += QString::fromUcs4(one, 1);
            i += n;
        }
    }
    return out;
}

QByteArray toNativePath(QStringView path) {
    QByteArray out;
    out.reserve(path.size());
    const qsizetype n = path.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = path[i].unicode();
        if (c < 0x80) {
            out += char(c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < n &&
                   QChar::isLowSurrogate(path[i + 1].unicode())) {
            appendUtf8(out, QChar::surrogateToUcs4(c, path[i + 1].unicode()));
            // Skips the low half, which may lie in the escape range: U+1F480 is D83D DC80, and its
            // second unit would otherwise also be written as byte 80.
            ++i;
        } else if (c >= EscapeBase + 0x80 && c <= EscapeBase + 0xFF) {
            out += char(c - EscapeBase);
        } else if (QChar::isSurrogate(c)) {
            // Other lone surrogates stand for no byte and have no valid UTF-8 form, so the
            // replacement character is written and the original unit is lost.
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, c);
        }
    }
    return out;
}

}  // namespace mv
