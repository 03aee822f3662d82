#include "ui/results/ResultsGrid.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <algorithm>

#include "ui/forms/Fonts.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/FormKit.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/Twips.h"
#include "ui/results/GridBody.h"
#include "ui/results/HeaderButton.h"
#include "core/results/Results.h"
#include "core/shell/Guard.h"

namespace mv {

namespace {

struct HeaderSpec {
    const char* caption;
    int width;
};
// Header 7, the filler, is sized to the strip. The size and allocated columns
// are wider than the original 1215 and 1015: they hold the text of a 13-digit
// byte count ("9,765,625,000 KB"), where the original widths cut even the
// allocated text of a 2 GB file.
constexpr std::array<HeaderSpec, ResultsGrid::kHeaders + 1> kHeaderSpecs{{{"", 0},
                                                                          {"File &Name", 1815},
                                                                          {"File Si&ze", 1575},
                                                                          {"A&llocated", 1575},
                                                                          {"Locat&ion", 2115},
                                                                          {"Date/&Time", 2015},
                                                                          {"Attrib&ute", 1815},
                                                                          {"", 1815}}};

// Column-edge zones: this far inside a header's left and right edges.
constexpr int kTemplateHeaderWidth = 1815;

constexpr int kLeftEdgeZone = 90;
constexpr int kRightEdgeZone = 110;

// The scroll bars' placement offsets, set once at start-up.
constexpr int kHScrollTopOffset = 0;
constexpr int kHScrollLeftOffset = 0;
constexpr int kHScrollWidthOffset = 0;
constexpr int kVScrollLeftOffset = 10;

constexpr int kRow = GridBody::kRowHeight;
constexpr int kDateWidth = 900;
constexpr int kMinTimeWidth = 100;
constexpr int kBlankWidth = 30000;

QFont headerFont() {
    return fonts::sans(9);
}

}  // namespace

ResultsGrid::ResultsGrid(Form1& form, Results& results, QObject* parent)
    : QObject(parent), form_(form), tab_(*form.mainScreen), results_(results) {
    client_ = new QWidget(tab_.Picture1);
    client_->setObjectName(QStringLiteral("Picture1Inside"));
    client_->setGeometry(tab_.Picture1->contentsRect());
    tab_.Picture1->installEventFilter(this);
    const QRect frame = twips::geometry(tab_.Picture1);

    Picture2 = forms::control<QWidget>(client_, QStringLiteral("Picture2"), 0, 0, frame.width(),
                                       frame.height());
    body_ = new GridBody(results_.table(), Picture2);
    twips::place(body_, 0, 0, frame.width(), frame.height());
    Picture4 = forms::control<QFrame>(Picture2, QStringLiteral("Picture4"), 0, 0, 15,
                                      twips::screenHeight());
    Picture4->setAutoFillBackground(true);
    QPalette black = Picture4->palette();
    black.setColor(QPalette::Window, Qt::black);
    Picture4->setPalette(black);
    Picture4->hide();
    createHeaders();

    // The scroll bar stays above the strip.
    tab_.VScroll1->setParent(client_);
    twips::place(tab_.VScroll1, twips::geometry(tab_.VScroll1));
    tab_.VScroll1->raise();
    body_->setWheelTargets(tab_.VScroll1, tab_.HScroll1);

    connect(tab_.VScroll1, &QScrollBar::valueChanged, this,
            [this] { VScroll1_Change(!tab_.VScroll1->isSliderDown()); });
    connect(tab_.VScroll1, &QScrollBar::sliderReleased, this, [this] { VScroll1_Change(true); });
    connect(tab_.HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(body_, &GridBody::pointerMoved, this, &ResultsGrid::tipHideRequested);
    connect(body_, &GridBody::scrollToRowRequested, this, &ResultsGrid::scrollRowIntoView);
    // The grid follows the scan and result buttons in the Tab order.
    QWidget::setTabOrder(tab_.Delete, body_);
}

void ResultsGrid::scrollRowIntoView(int p) {
    // With s rows scrolled, row s + 1 starts just below the headers, and the
    // frame's height in rows less three fit wholly below them (the bottom value
    // of the bar shows the last row there).
    const int shown = std::max(1, twips::height(tab_.Picture1) / kRow - 3);
    QScrollBar* bar = tab_.VScroll1;
    int scrolled = bar->value();
    if (p - 1 < scrolled)
        scrolled = p - 1;
    else if (p > scrolled + shown)
        scrolled = p - shown;
    bar->setValue(std::clamp(scrolled, bar->minimum(), bar->maximum()));
}

bool ResultsGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tab_.Picture1 && event->type() == QEvent::Resize)
        client_->setGeometry(tab_.Picture1->contentsRect());
    return false;
}

bool ResultsGrid::showsSizingPointer(int i) const {
    const HeaderButton* header = Command1[i];
    return header->testAttribute(Qt::WA_SetCursor) && header->cursor().shape() == Qt::SizeHorCursor;
}

int ResultsGrid::headerLeft(int i) const {
    return twips::left(Command1[i]);
}

int ResultsGrid::headerWidth(int i) const {
    return twips::width(Command1[i]);
}

void ResultsGrid::placeHeader(int i, int left, int width) {
    twips::place(Command1[i], left, 0, width, kHeaderHeight);
    twips::place(Command2[i], left, 0, width, kHeaderHeight);
}

void ResultsGrid::createHeaders() {
    // The buttons exist from the start, hidden, so that every layout step finds
    // them; SetUpButtonBar places, captions and shows them.
    for (int i = 1; i <= kHeaders; ++i) {
        auto* header =
            forms::control<HeaderButton>(Picture2, forms::indexed(QStringLiteral("Command1"), i), 0,
                                         0, kTemplateHeaderWidth, kHeaderHeight);
        auto* copy =
            forms::control<QPushButton>(Picture2, forms::indexed(QStringLiteral("Command2"), i), 0,
                                        0, kTemplateHeaderWidth, kHeaderHeight);
        for (QPushButton* button : {static_cast<QPushButton*>(header), copy}) {
            button->setFont(headerFont());
            button->hide();
        }
        copy->setFocusPolicy(Qt::NoFocus);
        Command1[i] = header;
        Command2[i] = copy;

        connect(header, &HeaderButton::mouseMoved, this,
                [this, i](QPoint point) { Command1_MouseMove(i, point); });
        connect(header, &HeaderButton::mouseDown, this,
                [this, i](int x) { Command1_MouseDown(i, x); });
        connect(header, &HeaderButton::mouseUp, this, [this, i](int x) { Command1_MouseUp(i, x); });
        connect(header, &HeaderButton::keyReleased, this, [this] { form_.SSTab1->setFocus(); });
        connect(header, &QPushButton::clicked, this,
                [this, i] { results_.Command1_Click(i, showsSizingPointer(i)); });
    }
    body_->setColumnHeaders({nullptr, Command1[1], Command1[2], Command1[3], Command1[4],
                             Command1[5], Command1[6], Command1[7]});
}

void ResultsGrid::SetUpButtonBar() {
    Guard guard(QStringLiteral("SetUpButtonBar"));
    for (int i = 1; i <= kHeaders; ++i) {
        guard.step([&] {
            const int left = i == 1 ? 0 : headerLeft(i - 1) + headerWidth(i - 1);
            const QString caption = QString::fromLatin1(kHeaderSpecs[i].caption);
            Command1[i]->setText(caption);
            Command2[i]->setText(caption);
            placeHeader(i, left, kHeaderSpecs[i].width);
            Command1[i]->show();
        });
    }
}

void ResultsGrid::SetUpBoxes() {
    Guard guard(QStringLiteral("SetUpBoxes"));
    guard.step([&] {
        // White in a light palette; a dark palette keeps the strip dark.
        Picture2->setAutoFillBackground(true);
        Picture2->setBackgroundRole(QPalette::Base);
    });
    guard.step([&] { setStripWidth(twips::screenWidth() - 60); });
    guard.step([&] { body_->lower(); });
    guard.step(
        [&] { twips::place(Picture4, 0, 0, 15, std::max(twips::screenHeight(), kHeaderHeight)); });
    guard.step([&] {
        const int right6 = headerLeft(6) + headerWidth(6);
        placeHeader(7, headerLeft(7), std::max(twips::width(Picture2) - right6, kMinColumnWidth));
    });
    AlignColumnBoxes();
    guard.step([&] {
        tab_.Label2->setParent(Picture2);
        tab_.Label2->setFont(fonts::sans(9.75));
        tab_.Label2->setForegroundRole(QPalette::Text);
        const QRect frame = twips::geometry(tab_.Picture1);
        twips::place(tab_.Label2, 0, 305, frame.width(), frame.height());
        tab_.Label2->raise();
    });
    guard.step([&] { placeCells(); });
    Picture4->raise();
}

void ResultsGrid::setStripWidth(int width) {
    const int height = twips::height(Picture2);
    twips::resize(Picture2, width, height);
    twips::resize(body_, width, height);
}

void ResultsGrid::AlignColumnBoxes() {
    Guard guard(QStringLiteral("AlignColumnBoxes"));
    guard.step([&] {
        int total = 0;
        for (int c = 1; c <= kHeaders; ++c) {
            body_->setColumnBox(c, headerLeft(c), headerWidth(c));
            total += headerWidth(c);
        }
        setStripWidth(total);
    });
}

void ResultsGrid::ResizeButtons(int p) {
    Guard guard(QStringLiteral("ResizeButtons"));
    guard.step([&] {
        for (int i = std::max(p, 1); i <= kHeaders; ++i) {
            const int left = i == 1 ? 0 : headerLeft(i - 1) + headerWidth(i - 1);
            placeHeader(i, left, headerWidth(i));
        }
        const int right6 = headerLeft(6) + headerWidth(6);
        setStripWidth(std::max(right6 + 225, twips::width(tab_.Picture1)));
        const int width7 = std::max(twips::width(Picture2) - right6, 225);
        placeHeader(7, headerLeft(7), width7);
        body_->setColumnBox(7, headerLeft(7), width7);
    });
}

void ResultsGrid::ResizeLables(int c) {
    Guard guard(QStringLiteral("ResizeLables"));
    guard.step([&] {
        switch (c) {
            case 1:
                body_->setCellGeometry(CellArray::FileName, 0, headerWidth(1));
                break;
            case 2:
                body_->setCellGeometry(CellArray::FileSize, 0, headerWidth(2));
                break;
            case 3:
                body_->setCellGeometry(CellArray::Allocated, 0, headerWidth(3));
                break;
            case 4:
                body_->setCellGeometry(CellArray::Location, 0, headerWidth(4));
                break;
            case 5:
                body_->setCellGeometry(CellArray::Time, kDateWidth,
                                       std::max(headerWidth(5) - kDateWidth, kMinTimeWidth));
                break;
            case 6:
                body_->setCellGeometry(CellArray::Attribute, 0, headerWidth(6));
                break;
            default:
                break;
        }
    });
}

void ResultsGrid::placeCells() {
    for (int c = 1; c <= 6; ++c)
        ResizeLables(c);
    body_->setCellGeometry(CellArray::Date, 0, kDateWidth);
    body_->setCellGeometry(CellArray::Blank, 0, kBlankWidth);
}

void ResultsGrid::setVScroll1Max(int max) {
    // The Qt bar counts rows scrolled from 0 up; the program's value falls
    // from 1. A maximum above 1 (all rows fit) leaves only the value 1.
    vScrollMax_ = max;
    tab_.VScroll1->setRange(0, std::max(0, 1 - max));
}

int ResultsGrid::VScroll1Value() const {
    return 1 - tab_.VScroll1->value();
}

void ResultsGrid::setHScroll1Max(int max) {
    hScrollMax_ = max;
    tab_.HScroll1->setRange(0, std::max(0, -max));
}

int ResultsGrid::HScroll1Value() const {
    return -tab_.HScroll1->value();
}

void ResultsGrid::ResizeScrollBars() {
    Guard guard(QStringLiteral("ResizeScrollBars"));
    if (tab_.Picture1->isHidden())
        return;
    const QRect frame = twips::geometry(tab_.Picture1);
    const int w = frame.width();
    const int h = frame.height();
    const int rows = results_.table().rowCount();
    const bool mainTab = form_.SSTab1->currentIndex() == Form1::MainScreen;
    QScrollBar* hBar = tab_.HScroll1;
    QScrollBar* vBar = tab_.VScroll1;

    guard.step([&] {
        if (w - 60 > headerLeft(6) + headerWidth(6)) {
            hBar->hide();
            // The bar's value follows the strip back to 0, so the two agree
            // when the bar comes back.
            hBar->setValue(0);
            twips::move(Picture2, 0, 0);
        } else {
            if (mainTab)
                hBar->show();
            setHScroll1Max(-(twips::width(Picture2) - w) - 80);
            twips::move(hBar, 150 + kHScrollLeftOffset, frame.top() + h - 250 + kHScrollTopOffset);
        }
    });
    guard.step([&] {
        twips::move(vBar, w - 290 + kVScrollLeftOffset, twips::top(vBar));
        setVScroll1Max(h / kRow - rows - 2);
        body_->setPageRows(std::max(1, h / kRow - 4));
        vBar->setVisible(vScrollMax_ <= 1);
    });
    guard.step([&] {
        const bool horizontal = !hBar->isHidden();
        const bool vertical = !vBar->isHidden();
        if (horizontal && vertical) {
            twips::resize(hBar, twips::width(form_.SSTab1) - 515 + kHScrollWidthOffset,
                          twips::height(hBar));
            hBar->setPageStep(w - 60);
            twips::resize(vBar, twips::width(vBar), h - 250);
            vBar->setPageStep(h / kRow - 4);
            tab_.Text5->setVisible(mainTab);
        } else if (vertical) {
            twips::resize(vBar, twips::width(vBar), h - 60);
            vBar->setPageStep(h / kRow - 4);
            tab_.Text5->hide();
        } else if (horizontal) {
            twips::resize(hBar, w - 60 + kHScrollWidthOffset, twips::height(hBar));
            hBar->setPageStep(w - 60);
            setHScroll1Max(hScrollMax_ + 220);
            tab_.Text5->hide();
        } else {
            tab_.Text5->hide();
        }
    });
    guard.step([&] { twips::move(tab_.Text5, twips::left(vBar) + 150, twips::top(hBar) + 30); });
}

void ResultsGrid::SizeGrid() {
    Guard guard(QStringLiteral("SizeGrid"));
    guard.step([&] {
        twips::resize(tab_.Picture1, twips::width(form_.SSTab1) - 240,
                      twips::height(form_.SSTab1) - 1545);
    });
    const QRect frame = twips::geometry(tab_.Picture1);
    guard.step([&] { twips::resize(tab_.Label2, frame.width(), frame.height()); });
    guard.step([&] {
        twips::resize(Picture2, twips::width(Picture2), frame.height());
        twips::resize(body_, twips::width(Picture2), frame.height());
    });
    guard.step([&] {
        const qint64 allRows = qint64(results_.table().rowCount()) * kRow;
        body_->setBoxHeight(int(std::max<qint64>(frame.height(), allRows)));
    });
}

void ResultsGrid::LayOutAllRows() {
    Guard guard(QStringLiteral("LayOutAllRows"));
    guard.step([&] {
        placeCells();
        body_->setPlacedRows(results_.table().rowCount());
    });
    SizeGrid();
    ResizeScrollBars();
}

bool ResultsGrid::columnBoxesVisible() const {
    return body_->boxesVisible();
}

void ResultsGrid::setColumnBoxesVisible(bool visible) {
    body_->setBoxesVisible(visible);
}

void ResultsGrid::VScroll1_Change(bool settled) {
    Guard guard(QStringLiteral("VScroll1_Change"));
    emit tipHideRequested();
    // While the thumb is dragged the filler column, which only shows the
    // highlight, follows once the value settles.
    body_->setBoxTops(VScroll1Value() * kRow + 97, settled);
}

void ResultsGrid::HScroll1_Change() {
    Guard guard(QStringLiteral("HScroll1_Change"));
    twips::move(Picture2, HScroll1Value(), 0);
}

void ResultsGrid::Command1_MouseMove(int i, QPoint pointTwips) {
    Guard guard(QStringLiteral("Command1_MouseMove"));
    const int x = pointTwips.x();
    if (dragging_) {
        twips::move(Picture4, x + dragLeft_, 0);
        return;
    }
    const bool leftEdge = x < kLeftEdgeZone;
    const bool rightEdge = x > headerWidth(i) - kRightEdgeZone;
    if (leftEdge && i == 1)
        return;
    if (leftEdge || rightEdge) {
        Command1[i]->setCursor(Qt::SizeHorCursor);
        emit tipHideRequested();
        return;
    }
    Command1[i]->unsetCursor();
    if (i <= 6)
        emit headerTipRequested(i + 7, pointTwips);
}

void ResultsGrid::Command1_MouseDown(int i, int x) {
    Guard guard(QStringLiteral("Command1_MouseDown"));
    if (dragging_ || !showsSizingPointer(i))
        return;
    Command2[i]->show();
    Command2[i]->raise();
    dragRightEdge_ = x >= kLeftEdgeZone;
    const int lineLeft = dragRightEdge_ ? headerLeft(i) + headerWidth(i) : headerLeft(i);
    twips::move(Picture4, lineLeft, 0);
    dragLeft_ = headerLeft(i);
    dragging_ = true;
    Picture4->show();
    Picture4->raise();
}

void ResultsGrid::Command1_MouseUp(int i, int x) {
    Guard guard(QStringLiteral("Command1_MouseUp"));
    form_.SSTab1->setFocus();
    Picture4->hide();
    dragLeft_ = 0;
    Command2[i]->hide();
    if (!dragging_)
        return;
    dragging_ = false;
    int column = 0;
    if (dragRightEdge_ && i <= 6) {
        column = i;
        placeHeader(i, headerLeft(i), std::clamp(x, kMinColumnWidth, kMaxColumnWidth));
    } else if (!dragRightEdge_ && i >= 2) {
        // The left edge of a header is the right edge of the one before it;
        // this way has no upper limit.
        column = i - 1;
        placeHeader(column, headerLeft(column), std::max(headerWidth(column) + x, kMinColumnWidth));
    }
    if (column == 0)
        return;
    ResizeButtons(column);
    ResizeLables(column);
    AlignColumnBoxes();
    ResizeScrollBars();
}

}  // namespace mv
