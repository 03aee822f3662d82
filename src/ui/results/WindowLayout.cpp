// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/results/WindowLayout.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QWindowStateChangeEvent>
#include <algorithm>

#include "core/results/ResultTable.h"
#include "core/shell/Guard.h"
#include "ui/forms/LogTab.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/PatternsTab.h"
#include "ui/forms/SetupTab.h"
#include "ui/forms/Twips.h"
#include "ui/results/ResultsGrid.h"

namespace mv {

namespace {

// Centres a frame on the tab control, its top no higher than minTop.
void centre(QWidget* frame, const QWidget* tabControl, int minTop) {
    // With a tab control 9000 by 5000 and a frame 6000 by 4600, left is 1500; the centred top
    // would be 200, so a minTop of 360 wins. A frame wider than the tab control gets a negative
    // left.
    const QRect tab = twips::geometry(tabControl);
    const QRect box = twips::geometry(frame);
    twips::move(frame, (tab.width() - box.width()) / 2,
                std::max((tab.height() - box.height()) / 2, minTop));
}

}  // namespace

WindowLayout::WindowLayout(MainWindow& form, ResultsGrid& grid, const ResultTable& table,
                           QObject* parent)
    : QObject(parent), form_(form), grid_(grid), table_(table) {
    enablingTimer_.setSingleShot(true);
    enablingTimer_.setInterval(kEnablingDelayMs);
    // The timer is the delayed way into EnableForTab; arrange() calls it directly and may get
    // there first.
    connect(&enablingTimer_, &QTimer::timeout, this, &WindowLayout::EnableForTab);
    form_.installEventFilter(this);
}

bool WindowLayout::eventFilter(QObject* watched, QEvent* event) {
    // Returning false on each path lets the window go on to handle the event itself.
    if (watched != &form_)
        return false;
    if (event->type() == QEvent::Resize) {
        arrange();
    } else if (event->type() == QEvent::WindowStateChange) {
        // Coming back from the taskbar lays out what was skipped meanwhile.
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if ((change->oldState() & Qt::WindowMinimized) && !form_.isMinimized())
            arrange();
    }
    return false;
}

void WindowLayout::showResults() {
    if (resultsShown_)
        return;
    // Must be set before arrange(), which would otherwise take its other branch and hide the
    // results again.
    resultsShown_ = true;
    arrange();
}

bool WindowLayout::editMenuEnabled() const {
    return form_.editMenu->menuAction()->isEnabled();
}

void WindowLayout::setEditMenuEnabled(bool enabled) {
    // Title and menu are switched together, as editMenuEnabled() asks the title's action alone.
    form_.editMenu->menuAction()->setEnabled(enabled);
    form_.editMenu->setEnabled(enabled);
}

// Works from the outside in: window, tab control, status strip, then the content of the current
// tab. The results are hidden while things move and shown again at the end if a scan has started.
// A minimised window is left alone, and the event filter calls this again when it is restored.
void WindowLayout::arrange() {
    Guard guard(QStringLiteral("Form_Resize"));
    if (form_.isMinimized())
        return;
    MainScreenTab& main = *form_.mainScreen;
    const QRect window = twips::geometry(&form_);
    // A low window is laid out as if it had the minimum height; it is not
    // enlarged.
    const int h = std::max(window.height(), kMinimumHeight);
    // The horizontal bar is hidden here too but not shown again with the others below, since
    // ResizeScrollBars decides whether it is needed.
    guard.step([&] {
        main.gridFrame->hide();
        main.scanSummaryBox->hide();
        main.selectionSummaryBox->hide();
        main.horizontalScrollBar->hide();
    });
    guard.step(
        [&] { twips::move(form_.programIcon, window.width() - 370, window.height() - 1240); });
    // The tab control uses the raised height, while the icon and the strip follow the real one: in
    // a window 4000 high the tabs become 2800 high (4200 - 1400) and the strip's top is 2940.
    guard.step([&] { twips::resize(form_.tabs, window.width() - 170, h - 1400); });
    guard.step([&] {
        // Takes its width from the tab control, so it has to come after the tabs are resized.
        QRect strip = twips::geometry(form_.statusStrip);
        strip.setWidth(twips::width(form_.tabs) - 300);
        strip.moveTop(window.height() - 1060);
        twips::place(form_.statusStrip, strip);
    });
    LayoutTab(form_.tabs->currentIndex());
    EnableForTab();
    PlaceSummaryBoxes();
    if (resultsShown_) {
        guard.step([&] {
            main.gridFrame->show();
            main.scanSummaryBox->show();
            main.selectionSummaryBox->show();
        });
        // Called after the frame is shown, because it does nothing while the frame is hidden; the
        // call made through LayoutTab above came too early for that reason.
        grid_.ResizeScrollBars();
    } else {
        HideResults();
    }
}

// Takes the index as an argument so that tabChanged can pass the tab it was given. An index
// without a case changes nothing.
void WindowLayout::LayoutTab(int index) {
    Guard guard(QStringLiteral("LayoutTab"));
    guard.step([&] {
        switch (index) {
            case MainWindow::MainScreen:
                // The order matters: the grid frame gets its size first, and PlaceSummaryBoxes
                // then reads the frame's bottom edge.
                grid_.SizeGrid();
                grid_.ResizeButtons(5);
                grid_.ResizeScrollBars();
                PlaceSummaryBoxes();
                break;
            case MainWindow::FilePatterns:
                centre(form_.patterns->tabFrame, form_.tabs, 360);
                break;
            case MainWindow::Setup:
                centre(form_.setup->tabFrame, form_.tabs, 470);
                break;
            case MainWindow::Log:
                twips::resize(form_.log->logList, twips::width(form_.tabs) - 240,
                              twips::height(form_.tabs) - 600);
                break;
            default:
                break;
        }
    });
}

void WindowLayout::PlaceSummaryBoxes() {
    Guard guard(QStringLiteral("PlaceSummaryBoxes"));
    guard.step([&] {
        MainScreenTab& main = *form_.mainScreen;
        const QRect frame = twips::geometry(main.gridFrame);
        // A frame with top 600 and height 3000 puts both boxes at 3630; their left positions stay
        // as they are.
        const int top = frame.top() + frame.height() + 30;
        twips::move(main.scanSummaryBox, twips::left(main.scanSummaryBox), top);
        twips::move(main.selectionSummaryBox, twips::left(main.selectionSummaryBox), top);
    });
}

// Runs once per tab change, guarded by tabEnablingDone_. If a resize gets here before the timer
// fires, the enabling happens at once and the later timeout returns early. Later resizes of the
// same tab leave the enabled states alone.
void WindowLayout::EnableForTab() {
    Guard guard(QStringLiteral("EnableForTab"));
    if (tabEnablingDone_)
        return;
    tabEnablingDone_ = true;
    const int tab = form_.tabs->currentIndex();
    guard.step([&] {
        form_.patterns->tabFrame->setEnabled(tab == MainWindow::FilePatterns);
        form_.setup->tabFrame->setEnabled(tab == MainWindow::Setup);
        form_.mainScreen->verticalScrollBar->setFocusPolicy(
            tab == MainWindow::MainScreen ? Qt::StrongFocus : Qt::NoFocus);
    });
    guard.step([&] {
        // On the Main Screen tab with an empty table neither branch applies, so the Edit menu
        // keeps the state it had.
        if (tab != MainWindow::MainScreen) {
            form_.mainScreen->scrollCorner->hide();
            setEditMenuEnabled(false);
        } else if (table_.rowCount() >= 1) {
            setEditMenuEnabled(true);
        }
    });
}

void WindowLayout::HideResults() {
    Guard guard(QStringLiteral("HideResults"));
    guard.step([&] {
        MainScreenTab& main = *form_.mainScreen;
        setEditMenuEnabled(false);
        main.gridFrame->hide();
        main.scanSummaryBox->hide();
        main.selectionSummaryBox->hide();
        main.horizontalScrollBar->hide();
        // Clearing the flag makes the next showResults() lay out and show the results again.
        resultsShown_ = false;
    });
}

void WindowLayout::tabChanged(int newTab) {
    // Cleared before anything else so that the coming EnableForTab does its work. Starting a
    // running timer restarts it, so several quick tab changes lead to one timeout, which reads the
    // tab then in front.
    tabEnablingDone_ = false;
    LayoutTab(newTab);
    enablingTimer_.start();
}

}  // namespace mv
