// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/results/ResultsGrid.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <algorithm>

#include "core/results/Results.h"
#include "core/shell/Guard.h"
#include "ui/forms/Fonts.h"
#include "ui/forms/FormKit.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/Twips.h"
#include "ui/results/GridBody.h"
#include "ui/results/HeaderButton.h"

namespace mv {

namespace {

// The caption and the width in twips of one header; the & marks the caption's shortcut letter. The
// table is indexed by header number, which starts at 1, so entry 0 is a placeholder.
struct HeaderSpec {
    const char* caption;
    int width;
};
// Header 7, the filler, is sized to the strip. The size and allocated columns
// are wider than the form's 1215 and 1015: they hold the text of a 13-digit
// byte count ("9,765,625,000 KB"), where the form's widths cut even the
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

// In twips. On a header 1815 wide the left zone is x below 90 and the right zone x above 1705.
constexpr int kLeftEdgeZone = 90;
constexpr int kRightEdgeZone = 110;

// The scroll bars' placement offsets, set once at start-up.
constexpr int kHScrollTopOffset = 0;
constexpr int kHScrollLeftOffset = 0;
constexpr int kHScrollWidthOffset = 0;
constexpr int kVScrollLeftOffset = 10;

// In twips, like the frame heights it divides to give a number of rows.
constexpr int kRow = GridBody::kRowHeight;
// Column 5 holds two cells: the date takes this fixed part on the left and the time gets the rest.
constexpr int kDateWidth = 900;
constexpr int kMinTimeWidth = 100;
constexpr int kBlankWidth = 30000;

QFont headerFont() {
    return fonts::sans(9);
}

}  // namespace

ResultsGrid::ResultsGrid(MainWindow& form, Results& results, QObject* parent)
    : QObject(parent), form_(form), tab_(*form.mainScreen), results_(results) {
    // This widget clips the strip to the inside of the frame's border. Horizontal scrolling moves
    // the strip within it, while the vertical bar, a child of this widget and not of the strip,
    // stays put.
    client_ = new QWidget(tab_.gridFrame);
    client_->setObjectName(QStringLiteral("Picture1Inside"));
    client_->setGeometry(tab_.gridFrame->contentsRect());
    // Lets eventFilter keep client_ the size of the frame's contents, as no layout does it here.
    tab_.gridFrame->installEventFilter(this);
    const QRect frame = twips::geometry(tab_.gridFrame);

    strip_ = forms::control<QWidget>(client_, QStringLiteral("Picture2"), 0, 0, frame.width(),
                                     frame.height());
    body_ = new GridBody(results_.table(), strip_);
    twips::place(body_, 0, 0, frame.width(), frame.height());
    // As tall as the screen, so the line spans the grid at whatever height the window has.
    dragLine_ =
        forms::control<QFrame>(strip_, QStringLiteral("Picture4"), 0, 0, 15, twips::screenHeight());
    dragLine_->setAutoFillBackground(true);
    QPalette black = dragLine_->palette();
    black.setColor(QPalette::Window, Qt::black);
    dragLine_->setPalette(black);
    dragLine_->hide();
    createHeaders();

    // The scroll bar stays above the strip.
    tab_.verticalScrollBar->setParent(client_);
    // Reparenting hides a widget; ResizeScrollBars decides when the bar shows again.
    twips::place(tab_.verticalScrollBar, twips::geometry(tab_.verticalScrollBar));
    tab_.verticalScrollBar->raise();
    body_->setWheelTargets(tab_.verticalScrollBar, tab_.horizontalScrollBar);

    // Both connections are needed: a drag sends its values with settled false, and letting go of
    // the thumb need not change the value again, so the release itself reports the settled
    // position.
    connect(tab_.verticalScrollBar, &QScrollBar::valueChanged, this,
            [this] { verticalScrolled(!tab_.verticalScrollBar->isSliderDown()); });
    connect(tab_.verticalScrollBar, &QScrollBar::sliderReleased, this,
            [this] { verticalScrolled(true); });
    connect(tab_.horizontalScrollBar, &QScrollBar::valueChanged, this,
            [this] { horizontalScrolled(); });
    connect(body_, &GridBody::pointerMoved, this, &ResultsGrid::tipHideRequested);
    connect(body_, &GridBody::scrollToRowRequested, this, &ResultsGrid::scrollRowIntoView);
    // The grid follows the scan and result buttons in the Tab order.
    QWidget::setTabOrder(tab_.deleteButton, body_);
}

void ResultsGrid::scrollRowIntoView(int p) {
    // With s rows scrolled, row s + 1 starts just below the headers, and the
    // frame's height in rows less three fit wholly below them (the bottom value
    // of the bar shows the last row there).
    const int shown = std::max(1, twips::height(tab_.gridFrame) / kRow - 3);
    QScrollBar* bar = tab_.verticalScrollBar;
    int scrolled = bar->value();
    // In a frame 20 rows high, shown is 17. With 10 rows scrolled, rows 11 to 27 are in view: row
    // 5 sets the bar to 4, row 30 sets it to 13, and a row already in view leaves it alone.
    if (p - 1 < scrolled)
        scrolled = p - 1;
    else if (p > scrolled + shown)
        scrolled = p - shown;
    // The bar's valueChanged signal does the actual moving, through verticalScrolled.
    bar->setValue(std::clamp(scrolled, bar->minimum(), bar->maximum()));
}

// Returns false so that the frame still handles its own events, the resize included.
bool ResultsGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tab_.gridFrame && event->type() == QEvent::Resize)
        client_->setGeometry(tab_.gridFrame->contentsRect());
    return false;
}

// The header's cursor doubles as the record of whether the pointer is on a column edge:
// headerMouseMove sets or clears it, and the press and click handlers read it here. The attribute
// is tested first because a widget without a cursor of its own reports the one it inherits.
bool ResultsGrid::showsSizingPointer(int i) const {
    const HeaderButton* header = headers_[i];
    return header->testAttribute(Qt::WA_SetCursor) && header->cursor().shape() == Qt::SizeHorCursor;
}

int ResultsGrid::headerLeft(int i) const {
    return twips::left(headers_[i]);
}

int ResultsGrid::headerWidth(int i) const {
    return twips::width(headers_[i]);
}

// Moves a header and its copy together, so that the copy shown during a drag lies exactly over the
// header.
void ResultsGrid::placeHeader(int i, int left, int width) {
    twips::place(headers_[i], left, 0, width, kHeaderHeight);
    twips::place(headerCopies_[i], left, 0, width, kHeaderHeight);
}

void ResultsGrid::createHeaders() {
    // The buttons exist from the start, hidden, so that every layout step finds
    // them; SetUpButtonBar places, captions and shows them.
    for (int i = 1; i <= kHeaders; ++i) {
        auto* header =
            forms::control<HeaderButton>(strip_, forms::indexed(QStringLiteral("Command1"), i), 0,
                                         0, kTemplateHeaderWidth, kHeaderHeight);
        auto* copy =
            forms::control<QPushButton>(strip_, forms::indexed(QStringLiteral("Command2"), i), 0, 0,
                                        kTemplateHeaderWidth, kHeaderHeight);
        for (QPushButton* button : {static_cast<QPushButton*>(header), copy}) {
            button->setFont(headerFont());
            button->hide();
        }
        // A copy only stands in for the picture of a header, so it stays out of the Tab order and
        // takes no focus.
        copy->setFocusPolicy(Qt::NoFocus);
        headers_[i] = header;
        headerCopies_[i] = copy;

        // The handlers capture i by value, since the loop variable is gone by the time they run.
        connect(header, &HeaderButton::mouseMoved, this,
                [this, i](QPoint point) { headerMouseMove(i, point); });
        connect(header, &HeaderButton::mouseDown, this,
                [this, i](int x) { headerMousePress(i, x); });
        connect(header, &HeaderButton::mouseUp, this,
                [this, i](int x) { headerMouseRelease(i, x); });
        connect(header, &HeaderButton::keyReleased, this, [this] { form_.tabs->setFocus(); });
        // HeaderButton reports a release after the click, so at this point a column drag is still
        // under way and the cursor still tells whether the click was made on an edge.
        connect(header, &QPushButton::clicked, this,
                [this, i] { results_.headerClicked(i, showsSizingPointer(i)); });
    }
    // The leading null makes the index in this list equal to the header number.
    body_->setColumnHeaders({nullptr, headers_[1], headers_[2], headers_[3], headers_[4],
                             headers_[5], headers_[6], headers_[7]});
}

// Lays the headers edge to edge from left to right. Each one starts where the one before it ends,
// so they must be placed in ascending order: by the table's widths header 2 starts at 1815 and
// header 3 at 3390. The copies get the same caption and place but stay hidden until a drag.
void ResultsGrid::SetUpButtonBar() {
    Guard guard(QStringLiteral("SetUpButtonBar"));
    for (int i = 1; i <= kHeaders; ++i) {
        guard.step([&] {
            const int left = i == 1 ? 0 : headerLeft(i - 1) + headerWidth(i - 1);
            const QString caption = QString::fromLatin1(kHeaderSpecs[i].caption);
            headers_[i]->setText(caption);
            headerCopies_[i]->setText(caption);
            placeHeader(i, left, kHeaderSpecs[i].width);
            headers_[i]->show();
        });
    }
}

// Needs the headers already placed by SetUpButtonBar, because the filler and the column boxes are
// measured from them.
void ResultsGrid::SetUpBoxes() {
    Guard guard(QStringLiteral("SetUpBoxes"));
    guard.step([&] {
        // White in a light palette; a dark palette keeps the strip dark.
        strip_->setAutoFillBackground(true);
        strip_->setBackgroundRole(QPalette::Base);
    });
    // A provisional width from which the filler is sized; AlignColumnBoxes then sets the final
    // one. On a screen 28800 twips wide the strip gets 28740, and with header 6 ending at 10910
    // the filler takes the remaining 17830.
    guard.step([&] { setStripWidth(twips::screenWidth() - 60); });
    // Keeps the rows beneath the headers, the drag line and the message, which share the strip as
    // parent.
    guard.step([&] { body_->lower(); });
    guard.step(
        [&] { twips::place(dragLine_, 0, 0, 15, std::max(twips::screenHeight(), kHeaderHeight)); });
    guard.step([&] {
        const int right6 = headerLeft(6) + headerWidth(6);
        placeHeader(7, headerLeft(7), std::max(twips::width(strip_) - right6, kMinColumnWidth));
    });
    AlignColumnBoxes();
    guard.step([&] {
        tab_.noFilesMessage->setParent(strip_);
        tab_.noFilesMessage->setFont(fonts::sans(9.75));
        tab_.noFilesMessage->setForegroundRole(QPalette::Text);
        const QRect frame = twips::geometry(tab_.gridFrame);
        twips::place(tab_.noFilesMessage, 0, 305, frame.width(), frame.height());
        tab_.noFilesMessage->raise();
    });
    guard.step([&] { placeCells(); });
    // Comes after the message was raised, so that the line stays on top of it too.
    dragLine_->raise();
}

// The body always takes the strip's width, so the two are changed together; the height is kept.
void ResultsGrid::setStripWidth(int width) {
    const int height = twips::height(strip_);
    twips::resize(strip_, width, height);
    twips::resize(body_, width, height);
}

// Copies the headers' places to the body's columns. As the headers lie edge to edge, the sum of
// their widths is also the right end of the last one and so the strip's width.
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

// Closes up the headers from p onwards after a width change, keeping their widths, and then refits
// the strip and the filler. A p below 1 lays out the whole row.
void ResultsGrid::ResizeButtons(int p) {
    Guard guard(QStringLiteral("ResizeButtons"));
    guard.step([&] {
        for (int i = std::max(p, 1); i <= kHeaders; ++i) {
            const int left = i == 1 ? 0 : headerLeft(i - 1) + headerWidth(i - 1);
            placeHeader(i, left, headerWidth(i));
        }
        const int right6 = headerLeft(6) + headerWidth(6);
        // The strip covers at least the frame and leaves the filler at least 225. With header 6
        // ending at 10910, a frame of 9000 gives a strip of 11135 and a filler of 225; a frame of
        // 15000 gives a strip of 15000 and a filler of 4090. The strip must be set first, since
        // the filler is measured from it.
        setStripWidth(std::max(right6 + 225, twips::width(tab_.gridFrame)));
        const int width7 = std::max(twips::width(strip_) - right6, 225);
        placeHeader(7, headerLeft(7), width7);
        body_->setColumnBox(7, headerLeft(7), width7);
    });
}

// Fits the cells of one column to its header's width. Column 7 has no case here, as placeCells
// gives its Blank cell a fixed width.
void ResultsGrid::resizeLabels(int c) {
    Guard guard(QStringLiteral("ResizeLables"));
    guard.step([&] {
        switch (c) {
            case 1:
                body_->setCellGeometry(Column::FileName, 0, headerWidth(1));
                break;
            case 2:
                body_->setCellGeometry(Column::FileSize, 0, headerWidth(2));
                break;
            case 3:
                body_->setCellGeometry(Column::Allocated, 0, headerWidth(3));
                break;
            case 4:
                body_->setCellGeometry(Column::Location, 0, headerWidth(4));
                break;
            case 5:
                // At a header width of 2015 the time gets 1115; on a narrow column of 950 it would
                // get 50 and is held at 100.
                body_->setCellGeometry(Column::Time, kDateWidth,
                                       std::max(headerWidth(5) - kDateWidth, kMinTimeWidth));
                break;
            case 6:
                body_->setCellGeometry(Column::Attribute, 0, headerWidth(6));
                break;
            default:
                break;
        }
    });
}

void ResultsGrid::placeCells() {
    for (int c = 1; c <= 6; ++c)
        resizeLabels(c);
    // The date and blank cells do not depend on a header's width, so they are set here and not
    // when a column is resized.
    body_->setCellGeometry(Column::Date, 0, kDateWidth);
    body_->setCellGeometry(Column::Blank, 0, kBlankWidth);
}

void ResultsGrid::setVerticalMax(int max) {
    // The Qt bar counts rows scrolled from 0 up; the program's value falls
    // from 1. A maximum above 1 (all rows fit) leaves only the value 1.
    vScrollMax_ = max;
    // In a frame 20 rows high with 100 rows, max is 20 - 100 - 2 = -82, so the bar runs from 0 to
    // 83. At 83 the first row below the headers is 84, and rows 84 to 100 fill the 17 places.
    tab_.verticalScrollBar->setRange(0, std::max(0, 1 - max));
}

int ResultsGrid::verticalValue() const {
    // The inverse of the mapping in setVerticalMax: 0 on the bar is 1 here, and 83 is -82.
    return 1 - tab_.verticalScrollBar->value();
}

// The program's value is the strip's left edge, from 0 down to a negative max, while the bar
// counts the same distance upwards from 0.
void ResultsGrid::setHorizontalMax(int max) {
    hScrollMax_ = max;
    tab_.horizontalScrollBar->setRange(0, std::max(0, -max));
}

int ResultsGrid::horizontalValue() const {
    return -tab_.horizontalScrollBar->value();
}

// Works in a fixed order: first which bars show and their ranges, then their lengths, which depend
// on whether the other bar shows, and last the corner between them. Callers set the frame, strip
// and header sizes beforehand, as all of it is measured from those.
void ResultsGrid::ResizeScrollBars() {
    Guard guard(QStringLiteral("ResizeScrollBars"));
    if (tab_.gridFrame->isHidden())
        return;
    const QRect frame = twips::geometry(tab_.gridFrame);
    const int w = frame.width();
    const int h = frame.height();
    const int rows = results_.table().rowCount();
    const bool mainTab = form_.tabs->currentIndex() == MainWindow::MainScreen;
    QScrollBar* hBar = tab_.horizontalScrollBar;
    QScrollBar* vBar = tab_.verticalScrollBar;

    guard.step([&] {
        // Only columns 1 to 6 have to fit; the filler does not call for a scroll bar.
        if (w - 60 > headerLeft(6) + headerWidth(6)) {
            hBar->hide();
            // The bar's value follows the strip back to 0, so the two agree
            // when the bar comes back.
            hBar->setValue(0);
            // Moved directly as well, because setting a bar that is already at 0 sends no signal.
            twips::move(strip_, 0, 0);
        } else {
            if (mainTab)
                hBar->show();
            // With a strip of 11135 in a frame of 9000, max is -2135 - 80 = -2215, so the strip
            // can move 2215 to the left.
            setHorizontalMax(-(twips::width(strip_) - w) - 80);
            twips::move(hBar, 150 + kHScrollLeftOffset, frame.top() + h - 250 + kHScrollTopOffset);
        }
    });
    guard.step([&] {
        twips::move(vBar, w - 290 + kVScrollLeftOffset, twips::top(vBar));
        setVerticalMax(h / kRow - rows - 2);
        // One row less than the 17 that a 20-row frame shows, so a row stays in view from one page
        // to the next.
        body_->setPageRows(std::max(1, h / kRow - 4));
        // In a 20-row frame 16 rows give a maximum of 2 and hide the bar; 17 rows give 1 and show
        // it.
        vBar->setVisible(vScrollMax_ <= 1);
    });
    guard.step([&] {
        // isHidden looks at the bar's own state, where isVisible would also be false while a
        // parent is not showing.
        const bool horizontal = !hBar->isHidden();
        const bool vertical = !vBar->isHidden();
        if (horizontal && vertical) {
            twips::resize(hBar, twips::width(form_.tabs) - 515 + kHScrollWidthOffset,
                          twips::height(hBar));
            hBar->setPageStep(w - 60);
            // Stops 250 short of the frame's bottom, where the first step placed the horizontal
            // bar, so the two do not overlap.
            twips::resize(vBar, twips::width(vBar), h - 250);
            vBar->setPageStep(h / kRow - 4);
            tab_.scrollCorner->setVisible(mainTab);
        } else if (vertical) {
            twips::resize(vBar, twips::width(vBar), h - 60);
            vBar->setPageStep(h / kRow - 4);
            tab_.scrollCorner->hide();
        } else if (horizontal) {
            twips::resize(hBar, w - 60 + kHScrollWidthOffset, twips::height(hBar));
            hBar->setPageStep(w - 60);
            // Without a vertical bar covering the right end, the strip needs 220 less travel: a
            // maximum of -2215 becomes -1995.
            setHorizontalMax(hScrollMax_ + 220);
            tab_.scrollCorner->hide();
        } else {
            tab_.scrollCorner->hide();
        }
    });
    // Taken from the positions of both bars, so it has to follow the steps that move them.
    guard.step(
        [&] { twips::move(tab_.scrollCorner, twips::left(vBar) + 150, twips::top(hBar) + 30); });
}

// Fits the frame to the tab widget and passes its new height on. The strip keeps its width, which
// belongs to the column layout, and the scroll bars are not touched: call ResizeScrollBars
// afterwards, as LayOutAllRows does.
void ResultsGrid::SizeGrid() {
    Guard guard(QStringLiteral("SizeGrid"));
    guard.step([&] {
        twips::resize(tab_.gridFrame, twips::width(form_.tabs) - 240,
                      twips::height(form_.tabs) - 1545);
    });
    const QRect frame = twips::geometry(tab_.gridFrame);
    guard.step([&] { twips::resize(tab_.noFilesMessage, frame.width(), frame.height()); });
    guard.step([&] {
        twips::resize(strip_, twips::width(strip_), frame.height());
        twips::resize(body_, twips::width(strip_), frame.height());
    });
    guard.step([&] {
        // The column boxes reach down to the last row, or to the bottom of the frame when there
        // are too few rows to fill it.
        const qint64 allRows = qint64(results_.table().rowCount()) * kRow;
        body_->setBoxHeight(int(std::max<qint64>(frame.height(), allRows)));
    });
}

// To be run when the number of rows has changed. The scroll bars come last because their ranges
// are computed from the frame height that SizeGrid sets.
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

void ResultsGrid::verticalScrolled(bool settled) {
    Guard guard(QStringLiteral("VScroll1_Change"));
    // A tip would otherwise stay where it was while the rows move away under it.
    emit tipHideRequested();
    // While the thumb is dragged the filler column, which only shows the
    // highlight, follows once the value settles.
    body_->setBoxTops(verticalValue() * kRow + 97, settled);
}

void ResultsGrid::horizontalScrolled() {
    Guard guard(QStringLiteral("HScroll1_Change"));
    // The headers, the body and the drag line are children of the strip and move with it, so they
    // stay aligned.
    twips::move(strip_, horizontalValue(), 0);
}

void ResultsGrid::headerMouseMove(int i, QPoint pointTwips) {
    Guard guard(QStringLiteral("Command1_MouseMove"));
    const int x = pointTwips.x();
    if (dragging_) {
        // While the button is held, x still counts from the pressed header's left edge, even
        // outside it; adding dragLeft_ turns it into a position on the strip.
        twips::move(dragLine_, x + dragLeft_, 0);
        return;
    }
    const bool leftEdge = x < kLeftEdgeZone;
    const bool rightEdge = x > headerWidth(i) - kRightEdgeZone;
    // The left edge of header 1 has no column before it to resize, so no sizing pointer is set
    // there.
    if (leftEdge && i == 1)
        return;
    if (leftEdge || rightEdge) {
        headers_[i]->setCursor(Qt::SizeHorCursor);
        emit tipHideRequested();
        return;
    }
    headers_[i]->unsetCursor();
    // The filler has no tip; headers 1 to 6 ask for tips 8 to 13.
    if (i <= 6)
        emit headerTipRequested(i + 7, pointTwips);
}

// Starts a drag only where an earlier mouse move has set the sizing pointer, and remembers which
// edge was taken and where the header began.
void ResultsGrid::headerMousePress(int i, int x) {
    Guard guard(QStringLiteral("Command1_MouseDown"));
    if (dragging_ || !showsSizingPointer(i))
        return;
    headerCopies_[i]->show();
    headerCopies_[i]->raise();
    // A press that shows the sizing pointer but lies outside the left zone must be on the right
    // edge.
    dragRightEdge_ = x >= kLeftEdgeZone;
    const int lineLeft = dragRightEdge_ ? headerLeft(i) + headerWidth(i) : headerLeft(i);
    twips::move(dragLine_, lineLeft, 0);
    dragLeft_ = headerLeft(i);
    dragging_ = true;
    dragLine_->show();
    dragLine_->raise();
}

// Runs after every left release, so a plain click also ends here: it hands the focus to the tabs
// and leaves at the dragging_ test. After a drag the width of the column is set and the layout
// redone.
void ResultsGrid::headerMouseRelease(int i, int x) {
    Guard guard(QStringLiteral("Command1_MouseUp"));
    form_.tabs->setFocus();
    dragLine_->hide();
    dragLeft_ = 0;
    headerCopies_[i]->hide();
    if (!dragging_)
        return;
    dragging_ = false;
    int column = 0;
    if (dragRightEdge_ && i <= 6) {
        column = i;
        // x counts from the header's left edge, so at its right edge it is the new width itself,
        // held between the two limits.
        placeHeader(i, headerLeft(i), std::clamp(x, kMinColumnWidth, kMaxColumnWidth));
    } else if (!dragRightEdge_ && i >= 2) {
        // The left edge of a header is the right edge of the one before it;
        // this way has no upper limit.
        column = i - 1;
        // Here x is the distance the edge has moved: dragging the left edge of header 3 to x =
        // -300 narrows header 2 from 1575 to 1275.
        placeHeader(column, headerLeft(column), std::max(headerWidth(column) + x, kMinColumnWidth));
    }
    // Reached with 0 when the right edge of the filler was dragged, which resizes nothing.
    if (column == 0)
        return;
    // The order matters: the headers after the column close up first, then its cells take the new
    // width, the body's boxes copy the headers' places, and the scroll bars measure the result.
    ResizeButtons(column);
    resizeLabels(column);
    AlignColumnBoxes();
    ResizeScrollBars();
}

}  // namespace mv
