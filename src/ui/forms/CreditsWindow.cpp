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

Form2::Form2(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Credits"));
    setFont(fonts::captions());
    setFixedSize(twips::toPixels(kWidthTwips), twips::toPixels(kHeightTwips));

    Label1 = control<QLabel>(this, QStringLiteral("Label1"), 120, 1320, 2655, 735);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Image1[0] = control<QLabel>(this, indexed(QStringLiteral("Image1"), 0), 840, 1320, 480, 480);
    Image1[0]->setPixmap(programIconPicture(Image1[0]->width()));
    Image1[0]->lower();
    Label2 = control<QLabel>(this, QStringLiteral("Label2"), 3000, 1320, 1935, 1095);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Command1 = control<QPushButton>(this, QStringLiteral("Command1"), 120, 2040, 1215, 375,
                                    QStringLiteral("OK"));
    Command1->setDefault(true);
}

// The background picture: a banner with the product's name above the texts.
void Form2::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int bannerHeight = twips::toPixels(1200);
    QLinearGradient sky(0, 0, 0, bannerHeight);
    sky.setColorAt(0, QColor(30, 60, 120));
    sky.setColorAt(1, QColor(110, 150, 200));
    p.fillRect(0, 0, width(), bannerHeight, sky);
    p.fillRect(0, bannerHeight, width(), height() - bannerHeight, palette().window());
    p.setPen(Qt::white);
    QFont title = fonts::serif(24);
    title.setBold(true);
    title.setItalic(true);
    p.setFont(title);
    p.drawText(QRect(0, 0, width(), bannerHeight), Qt::AlignCenter, QStringLiteral("Morvantis"));
}

}  // namespace mv
