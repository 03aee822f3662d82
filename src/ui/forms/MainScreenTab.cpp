// SPDX-License-Identifier: GPL-3.0-or-later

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

// Makes a framed box with a white ground. The palette colour shows only because autoFillBackground
// is on, and a label placed inside takes over the black text colour.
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

// The label fills its box but for an even margin: 60 + 2535 leaves 60 of the width 2655, and 30 +
// 435 leaves 30 of the height 495.
QLabel* summaryLabel(QFrame* box, const QString& name) {
    auto* label = control<QLabel>(box, name, 60, 30, 2535, 435);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

MainScreenTab::MainScreenTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MainScreenTab"));
    // Set before any child is placed, because the positions below count from the top of the whole
    // tab control, 360 twips above this page.
    twips::setOrigin(this, {0, forms::kTabStripTwips});

    // The five buttons form one row with gaps of 105 twips: this one ends at 120 + 1335 = 1455 and
    // the next begins at 1560.
    scanButtons[0] = control<QPushButton>(this, indexed(QStringLiteral("ScanButton"), 0), 120, 480,
                                          1335, 375, QStringLiteral("&Complete Scan"));
    scanButtons[1] = control<QPushButton>(this, indexed(QStringLiteral("ScanButton"), 1), 1560, 480,
                                          1335, 375, QStringLiteral("E&xpress Scan"));
    selectAllButton = control<QPushButton>(this, QStringLiteral("SelectAll"), 3000, 480, 1455, 375,
                                           QStringLiteral("Select &All"));
    trashButton = control<QPushButton>(this, QStringLiteral("RecycleBin"), 4560, 480, 1455, 375,
                                       QStringLiteral("Recycle &Bin"));
    deleteButton = control<QPushButton>(this, QStringLiteral("Delete"), 6120, 480, 1455, 375,
                                        QStringLiteral("&Delete"));
    // The result buttons show only after a scan that found files.
    selectAllButton->hide();
    trashButton->hide();
    deleteButton->hide();

    // The stop button sits where the Complete Scan button is; the scan moves it.
    stopFrame = control<QPushButton>(this, QStringLiteral("Command4"), 550, 420, 460, 460);
    // A click must not move the keyboard focus to this button, which serves as the frame behind
    // the pictures.
    stopFrame->setFocusPolicy(Qt::NoFocus);
    stopFrame->setAccessibleName(QStringLiteral("Stop Scan"));
    // Made after stopFrame, so both pictures lie above it. The normal one sits 20 twips in and 10
    // down from the frame's corner; the pressed one covers the frame exactly.
    stopPictures[0] =
        control<PictureBox>(this, indexed(QStringLiteral("Picture13"), 0), 570, 430, 420, 420);
    stopPictures[1] =
        control<PictureBox>(this, indexed(QStringLiteral("Picture13"), 1), 550, 420, 460, 460);
    // Each picture is drawn at the pixel size of its own box, so the sizes here must change
    // together with the rectangles above.
    stopPictures[0]->setPixmap(stopPicture(twips::toPixels(420), false));
    stopPictures[1]->setPixmap(stopPicture(twips::toPixels(460), true));
    for (QWidget* w : {static_cast<QWidget*>(stopFrame), static_cast<QWidget*>(stopPictures[0]),
                       static_cast<QWidget*>(stopPictures[1])})
        w->hide();

    gridFrame = control<QFrame>(this, QStringLiteral("Picture1"), 120, 960, 9590, 4055);
    gridFrame->setFrameShape(QFrame::Box);
    gridFrame->setAutoFillBackground(true);
    gridFrame->setBackgroundRole(QPalette::Button);
    // A child of the grid frame, so its place counts from the frame's corner: it starts at 9310
    // and ends at 9565, 25 twips short of the right edge.
    verticalScrollBar = control<QScrollBar>(gridFrame, QStringLiteral("VScroll1"), 9590 - 280, 0,
                                            255, 3995, Qt::Vertical);
    // A range of 1 to 1 leaves a single position. Positions here start at 1, while those of the
    // horizontal bar start at 0.
    verticalScrollBar->setRange(1, 1);
    verticalScrollBar->setValue(1);
    verticalScrollBar->setSingleStep(1);
    verticalScrollBar->hide();
    noFilesMessage = control<QLabel>(gridFrame, QStringLiteral("Label2"), 0, 305, 9590, 4055);
    noFilesMessage->setWordWrap(true);
    noFilesMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    noFilesMessage->hide();

    // A sibling of the grid frame, not its child; being made later, it lies over the frame's lower
    // edge, from 4765 to 5020, where the frame ends at 5015.
    horizontalScrollBar = control<QScrollBar>(this, QStringLiteral("HScroll1"), 150,
                                              960 + 4055 - 250, 9530, 255, Qt::Horizontal);
    horizontalScrollBar->setRange(0, 0);
    horizontalScrollBar->setSingleStep(150);
    horizontalScrollBar->hide();
    // Made after both bars, so it covers their meeting ends. Its right edge is 9460 + 225 = 9685,
    // the same as the vertical bar's, 120 + 9310 + 255.
    scrollCorner =
        control<QLabel>(this, QStringLiteral("Text5"), 9590 - 130, 960 + 4055 - 220, 225, 195);
    scrollCorner->setAutoFillBackground(true);
    scrollCorner->setBackgroundRole(QPalette::Button);
    scrollCorner->hide();

    // Both summary boxes stand 30 twips below the grid frame, at 5045. This one ends at 120 + 2655
    // = 2775, which leaves 105 before the second at 2880.
    scanSummaryBox = whiteBox(this, QStringLiteral("Picture6"), 120, 960 + 4055 + 30);
    scanSummary = summaryLabel(scanSummaryBox, QStringLiteral("Summary"));
    selectionSummaryBox = whiteBox(this, QStringLiteral("Picture7"), 2880, 960 + 4055 + 30);
    selectionSummary = summaryLabel(selectionSummaryBox, QStringLiteral("SelectionBox"));
}

}  // namespace mv
