#include "ui/forms/WelcomeWindow.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "ui/forms/Fonts.h"
#include "ui/forms/FormKit.h"

namespace mv {

using forms::control;

namespace {

QLabel* headline(QWidget* parent, const QString& name, int left, int top, const QString& text) {
    auto* label = control<QLabel>(parent, name, left, top, 0, 0);
    QFont bold = fonts::sans(18);
    bold.setBold(true);
    label->setFont(bold);
    Welcome::setSizedText(label, text);
    return label;
}

}  // namespace

Welcome::Welcome(QWidget* parent)
    : QDialog(parent, forms::kFixedDialogFlags | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Welcome"));
    setWindowTitle(QStringLiteral("Welcome"));
    setFont(fonts::captions());
    setFixedSize(twips::toPixels(kWidthTwips), twips::toPixels(kHeightTwips));

    Label1 = headline(this, QStringLiteral("Label1"), 360, 240, QString());
    Label2 = headline(this, QStringLiteral("Label2"), 2280, 240, QStringLiteral("Morvantis"));

    Picture1 = control<QFrame>(this, QStringLiteral("Picture1"), 240, 720, 6375, 1815);
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    Picture1->setAutoFillBackground(true);
    QPalette pale = Picture1->palette();
    pale.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xDE));
    pale.setColor(QPalette::WindowText, Qt::black);
    Picture1->setPalette(pale);
    Label5 = control<QLabel>(Picture1, QStringLiteral("Label5"), 240, 240, 1335, 255,
                             QStringLiteral("Did you know..."));
    Label4 = control<QLabel>(Picture1, QStringLiteral("Label4"), 360, 600, 5655, 1095);
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Check1 =
        control<QCheckBox>(this, QStringLiteral("Check1"), 240, 2760, 4215, 375,
                           QStringLiteral("&Hide this Welcome Screen once Morvantis is running"));
    Command4 = control<QPushButton>(this, QStringLiteral("Command4"), 4560, 2760, 975, 375,
                                    QStringLiteral("&Close"));
    Command3 = control<QPushButton>(this, QStringLiteral("Command3"), 5640, 2760, 975, 375,
                                    QStringLiteral("Next &Tip"));
}

void Welcome::setSizedText(QLabel* label, const QString& text) {
    label->setText(text);
    const QSize size = label->sizeHint();
    twips::resize(label, twips::fromPixels(size.width()), twips::fromPixels(size.height()));
}

}  // namespace mv
