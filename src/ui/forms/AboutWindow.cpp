// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/forms/AboutWindow.h"

#include <QLabel>
#include <QPushButton>

#include "ui/forms/Fonts.h"
#include "ui/forms/FormKit.h"
#include "ui/forms/Pictures.h"

namespace mv {

using forms::control;
using forms::indexed;

// Lays out a small fixed-size dialog with a text label, an icon and two buttons, positioned in
// twips as left, top, width and height. The label is left without text, and neither button is
// connected here, so whoever opens the window must do both. The icon lies within the label's area
// and stays visible because later children are stacked on top.
AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent, forms::kFixedDialogFlags) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("About Morvantis"));
    setFont(fonts::captions());
    setFixedSize(twips::toPixels(kWidthTwips), twips::toPixels(kHeightTwips));

    productLines = control<QLabel>(this, QStringLiteral("Label1"), 120, 120, 2805, 2055);
    productLines->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    programIcon[0] =
        control<QLabel>(this, indexed(QStringLiteral("Image1"), 0), 1920, 705, 480, 480);
    // The picture is requested in the label's converted pixel width, not in twips.
    programIcon[0]->setPixmap(programIconPicture(programIcon[0]->width()));
    creditsButton = control<QPushButton>(this, QStringLiteral("Command2"), 3120, 1870, 855, 375,
                                         QStringLiteral("Credits"));
    okButton = control<QPushButton>(this, QStringLiteral("Command3"), 4080, 1870, 900, 375,
                                    QStringLiteral("OK"));
    okButton->setDefault(true);
}

}  // namespace mv
