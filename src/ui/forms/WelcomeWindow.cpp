// SPDX-License-Identifier: GPL-3.0-or-later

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

// Builds the welcome window's controls in code, with positions and sizes given in twips. The
// constructor creates each child through control(), and the tip labels are children of the panel,
// so their coordinates count from the panel's corner. The two headlines start at zero size and get
// their real size from setSizedText(), which measures the text in the label's font; the bold font
// must therefore be set first.
QLabel* headline(QWidget* parent, const QString& name, int left, int top, const QString& text) {
    auto* label = control<QLabel>(parent, name, left, top, 0, 0);
    QFont bold = fonts::sans(18);
    bold.setBold(true);
    label->setFont(bold);
    WelcomeWindow::setSizedText(label, text);
    return label;
}

}  // namespace

WelcomeWindow::WelcomeWindow(QWidget* parent)
    : QDialog(parent, forms::kFixedDialogFlags | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Welcome"));
    setWindowTitle(QStringLiteral("Welcome"));
    setFont(fonts::captions());
    // At 15 twips per pixel, 6840 by 3330 twips give 456 by 222 pixels.
    setFixedSize(twips::toPixels(kWidthTwips), twips::toPixels(kHeightTwips));

    // Without text the label gets the size hint of an empty label. A later text has to go through
    // setSizedText(), because setText() alone would keep this size.
    welcomeTo = headline(this, QStringLiteral("Label1"), 360, 240, QString());
    programName = headline(this, QStringLiteral("Label2"), 2280, 240, QStringLiteral("Morvantis"));

    tipPanel = control<QFrame>(this, QStringLiteral("Picture1"), 240, 720, 6375, 1815);
    tipPanel->setFrameShape(QFrame::Panel);
    tipPanel->setFrameShadow(QFrame::Sunken);
    tipPanel->setAutoFillBackground(true);
    // This is a copy, so the colours take effect only with setPalette() below.
    QPalette pale = tipPanel->palette();
    pale.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xDE));
    pale.setColor(QPalette::WindowText, Qt::black);
    tipPanel->setPalette(pale);
    tipHeading = control<QLabel>(tipPanel, QStringLiteral("Label5"), 240, 240, 1335, 255,
                                 QStringLiteral("Did you know..."));
    tipText = control<QLabel>(tipPanel, QStringLiteral("Label4"), 360, 600, 5655, 1095);
    tipText->setWordWrap(true);
    tipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    hideBox =
        control<QCheckBox>(this, QStringLiteral("Check1"), 240, 2760, 4215, 375,
                           QStringLiteral("&Hide this Welcome Screen once Morvantis is running"));
    closeButton = control<QPushButton>(this, QStringLiteral("Command4"), 4560, 2760, 975, 375,
                                       QStringLiteral("&Close"));
    nextTipButton = control<QPushButton>(this, QStringLiteral("Command3"), 5640, 2760, 975, 375,
                                         QStringLiteral("Next &Tip"));
}

void WelcomeWindow::setSizedText(QLabel* label, const QString& text) {
    label->setText(text);
    // The hint is read after the text is set and is in pixels. Resizing through twips keeps the
    // remembered geometry in step: at 15 twips per pixel, 120 pixels become 1800.
    const QSize size = label->sizeHint();
    twips::resize(label, twips::fromPixels(size.width()), twips::fromPixels(size.height()));
}

}  // namespace mv
