// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/results/GridColours.h"

#include <QPalette>
#include <algorithm>
#include <cmath>

namespace mv::gridcolours {

namespace {

// WCAG 2 relative luminance.
double luminance(const QColor& colour) {
    // Undoes the sRGB gamma curve so that the weighted sum below adds linear light: black gives 0
    // and white gives 1.
    const auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// WCAG AA for normal text.
constexpr double kReadable = 4.5;

// The fallback is readable on any background: the contrasts of black and of white against one
// colour multiply to 21, so the better one is at least the square root of 21, about 4.58.
QColor readableOn(const QColor& background, const QColor& preferred) {
    if (contrastRatio(preferred, background) >= kReadable)
        return preferred;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // Taking max and min makes the argument order irrelevant, and the 0.05 keeps the divisor above
    // zero for black: 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isLight(const QPalette& palette) {
    const QColor base = palette.color(QPalette::Base);
    return contrastRatio(base, Qt::black) >= contrastRatio(base, Qt::white);
}

QColor selectionBar(const QPalette& palette) {
    return isLight(palette) ? QColor(0, 255, 255) : palette.color(QPalette::Highlight);
}

QColor rowText(const QPalette& palette) {
    return readableOn(palette.color(QPalette::Base), palette.color(QPalette::Text));
}

QColor barText(const QPalette& palette) {
    // Measured against the bar actually drawn: white on the cyan bar has a contrast of only about
    // 1.25, so a white HighlightedText turns black there.
    return readableOn(selectionBar(palette), palette.color(QPalette::HighlightedText));
}

}  // namespace mv::gridcolours
