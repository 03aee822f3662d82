// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/forms/RecycleBinDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "ui/forms/Fonts.h"
#include "ui/forms/FormKit.h"

namespace mv {

using forms::control;
using forms::indexed;

// Builds the fixed-size warning window and can centre it on its screen. The constructor creates
// the picture, the text area, the two buttons and the check box at twips positions, but connects
// no signals and leaves the message empty. Code that uses the dialog fills in the text and
// attaches handlers through the public pointers, where answerButtons[0] is OK and answerButtons[1]
// is Cancel.
RecycleBinDialog::RecycleBinDialog(QWidget* parent) : QDialog(parent, forms::kFixedDialogFlags) {
    setObjectName(QStringLiteral("RecycleBinDialog"));
    setWindowTitle(QStringLiteral("Morvantis"));
    setFont(fonts::captions());
    setFixedSize(twips::toPixels(kWidthTwips), twips::toPixels(kHeightTwips));

    warningPicture = control<QLabel>(this, QStringLiteral("Picture1"), 120, 120, 480, 480);
    // A label does not paint its own background by default; without this the role set next would
    // have no visible effect.
    warningPicture->setAutoFillBackground(true);
    warningPicture->setBackgroundRole(QPalette::Button);
    warningPicture->setPixmap(QApplication::style()
                                  ->standardIcon(QStyle::SP_MessageBoxWarning)
                                  .pixmap(warningPicture->size()));
    messageText = control<QLabel>(this, QStringLiteral("Label1"), 840, 120, 4095, 1455);
    messageText->setWordWrap(true);
    messageText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    answerButtons[0] = control<QPushButton>(this, indexed(QStringLiteral("Command1"), 0), 1560,
                                            1680, 1120, 330, QStringLiteral("OK"));
    answerButtons[1] = control<QPushButton>(this, indexed(QStringLiteral("Command1"), 1), 2760,
                                            1680, 1120, 330, QStringLiteral("Cancel"));
    // Enter presses OK unless another button has the focus.
    answerButtons[0]->setDefault(true);
    // 2655 twips, the form's width, cuts the end of the caption.
    dontShowAgainBox = control<QCheckBox>(this, QStringLiteral("Check1"), 120, 2040, 2880, 255,
                                          QStringLiteral("Do not show this message again."));
}

void RecycleBinDialog::centreOnScreen() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // With no screen at all the dialog keeps its position.
    if (!screen)
        return;
    // The frame rectangle includes the title bar and borders, and move() takes the frame's corner,
    // so the whole window is centred, not just its contents.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
}

}  // namespace mv
