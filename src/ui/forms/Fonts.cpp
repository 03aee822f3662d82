// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/forms/Fonts.h"

#include <QStringList>

namespace mv::fonts {

namespace {

// The families are tried in the order given; the style hint guides Qt's choice of a substitute
// when none of them is installed. points must be above zero, because setPointSizeF takes no other
// size.
QFont family(const QStringList& families, QFont::StyleHint hint, double points) {
    QFont font(families);
    font.setStyleHint(hint);
    font.setPointSizeF(points);
    return font;
}

}  // namespace

QFont sans(double points) {
    return family({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}, QFont::SansSerif,
                  points);
}

QFont serif(double points) {
    return family({QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman")},
                  QFont::Serif, points);
}

QFont captions() {
    return sans(8);
}

}  // namespace mv::fonts
