#include "ui/forms/MainScreenTab.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "ui/forms/FormKit.h"
#include "ui/forms/Pictures.h"

namespace mv {

using forms::control;
using forms::indexed;

namespace {

QFrame* whiteBox(QWidget* parent, const QString& name, int left, int top) {
    auto* box = control<QFrame>(parent, name, left, top, 2655, 495);
    box->setFrameShape(QFrame::Box);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    box->setPalette(palette);
    return box;
}

QLabel* summaryLabel(QFrame* box, const QString& name) {
    auto* label = control<QLabel>(box, name, 60, 30, 2535, 435);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

MainScreenTab::MainScreenTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MainScreenTab"));
    twips::setOrigin(this, {0, forms::kTabStripTwips});

    ScanButton[0] = control<QPushButton>(this, indexed(QStringLiteral("ScanButton"), 0), 120, 480,
                                         1335, 375, QStringLiteral("&Complete Scan"));
    ScanButton[1] = control<QPushButton>(this, indexed(QStringLiteral("ScanButton"), 1), 1560, 480,
                                         1335, 375, QStringLiteral("E&xpress Scan"));
    SelectAll = control<QPushButton>(this, QStringLiteral("SelectAll"), 3000, 480, 1455, 375,
                                     QStringLiteral("Select &All"));
    RecycleBin = control<QPushButton>(this, QStringLiteral("RecycleBin"), 4560, 480, 1455, 375,
                                      QStringLiteral("Recycle &Bin"));
    Delete = control<QPushButton>(this, QStringLiteral("Delete"), 6120, 480, 1455, 375,
                                  QStringLiteral("&Delete"));
    // The result buttons show only after a scan that found files.
    SelectAll->hide();
    RecycleBin->hide();
    Delete->hide();

    // The stop button sits where the Complete Scan button is; the scan moves it.
    Command4 = control<QPushButton>(this, QStringLiteral("Command4"), 550, 420, 460, 460);
    Command4->setFocusPolicy(Qt::NoFocus);
    Command4->setAccessibleName(QStringLiteral("Stop Scan"));
    Picture13[0] =
        control<PictureBox>(this, indexed(QStringLiteral("Picture13"), 0), 570, 430, 420, 420);
    Picture13[1] =
        control<PictureBox>(this, indexed(QStringLiteral("Picture13"), 1), 550, 420, 460, 460);
    Picture13[0]->setPixmap(stopPicture(twips::toPixels(420), false));
    Picture13[1]->setPixmap(stopPicture(twips::toPixels(460), true));
    for (QWidget* w : {static_cast<QWidget*>(Command4), static_cast<QWidget*>(Picture13[0]),
                       static_cast<QWidget*>(Picture13[1])})
        w->hide();

    Picture1 = control<QFrame>(this, QStringLiteral("Picture1"), 120, 960, 9590, 4055);
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAutoFillBackground(true);
    Picture1->setBackgroundRole(QPalette::Button);
    VScroll1 = control<QScrollBar>(Picture1, QStringLiteral("VScroll1"), 9590 - 280, 0, 255, 3995,
                                   Qt::Vertical);
    VScroll1->setRange(1, 1);
    VScroll1->setValue(1);
    VScroll1->setSingleStep(1);
    VScroll1->hide();
    Label2 = control<QLabel>(Picture1, QStringLiteral("Label2"), 0, 305, 9590, 4055);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->hide();

    HScroll1 = control<QScrollBar>(this, QStringLiteral("HScroll1"), 150, 960 + 4055 - 250, 9530,
                                   255, Qt::Horizontal);
    HScroll1->setRange(0, 0);
    HScroll1->setSingleStep(150);
    HScroll1->hide();
    Text5 = control<QLabel>(this, QStringLiteral("Text5"), 9590 - 130, 960 + 4055 - 220, 225, 195);
    Text5->setAutoFillBackground(true);
    Text5->setBackgroundRole(QPalette::Button);
    Text5->hide();

    Picture6 = whiteBox(this, QStringLiteral("Picture6"), 120, 960 + 4055 + 30);
    Summary = summaryLabel(Picture6, QStringLiteral("Summary"));
    Picture7 = whiteBox(this, QStringLiteral("Picture7"), 2880, 960 + 4055 + 30);
    SelectionBox = summaryLabel(Picture7, QStringLiteral("SelectionBox"));
}

}  // namespace mv
