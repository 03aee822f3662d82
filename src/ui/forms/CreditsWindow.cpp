// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/forms/CreditsWindow.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "ui/forms/Fonts.h"
#include "ui/forms/FormKit.h"
#include "ui/forms/Pictures.h"

namespace mv {

using forms::control;
using forms::indexed;

// Builds the fixed-size credits dialog and paints its backdrop. The constructor places the labels,
// icon and button in twips, leaving the labels' texts and the button's action to the caller.
// paintEvent draws the banner behind them at each repaint; both rely on the same twips conversion,
// so banner and controls stay aligned.
CreditsWindow::CreditsWindow(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Credits"));
    setFont(fonts::captions());
    setFixedSize(twips::toPixels(kWidthTwips), twips::toPixels(kHeightTwips));

    productLines = control<QLabel>(this, QStringLiteral("Label1"), 120, 1320, 2655, 735);
    productLines->setAlignment(Qt::AlignRight | Qt::AlignTop);
    programIcon[0] =
        control<QLabel>(this, indexed(QStringLiteral("Image1"), 0), 840, 1320, 480, 480);
    programIcon[0]->setPixmap(programIconPicture(programIcon[0]->width()));
    // The icon spans 840 to 1320 across, inside the product label's 120 to 2775, so it is moved to
    // the back to keep the text in front.
    programIcon[0]->lower();
    teamLines = control<QLabel>(this, QStringLiteral("Label2"), 3000, 1320, 1935, 1095);
    teamLines->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    okButton = control<QPushButton>(this, QStringLiteral("Command1"), 120, 2040, 1215, 375,
                                    QStringLiteral("OK"));
    okButton->setDefault(true);
}

// The background picture: a banner with the product's name above the texts.
void CreditsWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The labels start at 1320 twips, which leaves a gap of 120 below the banner.
    const int bannerHeight = twips::toPixels(1200);
    QLinearGradient sky(0, 0, 0, bannerHeight);
    sky.setColorAt(0, QColor(30, 60, 120));
    sky.setColorAt(1, QColor(110, 150, 200));
    p.fillRect(0, 0, width(), bannerHeight, sky);
    // Fills the rest with the palette's window colour, so the area below the banner follows the
    // current theme.
    p.fillRect(0, bannerHeight, width(), height() - bannerHeight, palette().window());
    p.setPen(Qt::white);
    QFont title = fonts::serif(24);
    title.setBold(true);
    title.setItalic(true);
    p.setFont(title);
    p.drawText(QRect(0, 0, width(), bannerHeight), Qt::AlignCenter, QStringLiteral("Morvantis"));
}

}  // namespace mv
