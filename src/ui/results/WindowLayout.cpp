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

#include "ui/forms/MainWindow.h"
#include "ui/forms/LogTab.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/PatternsTab.h"
#include "ui/forms/SetupTab.h"
#include "ui/forms/Twips.h"
#include "core/results/ResultTable.h"
#include "ui/results/ResultsGrid.h"
#include "core/shell/Guard.h"

namespace mv {

namespace {

// Centres a frame on the tab control, its top no higher than minTop.
void centre(QWidget* frame, const QWidget* tabControl, int minTop) {
    const QRect tab = twips::geometry(tabControl);
    const QRect box = twips::geometry(frame);
    twips::move(frame, (tab.width() - box.width()) / 2,
                std::max((tab.height() - box.height()) / 2, minTop));
}

}  // namespace

WindowLayout::WindowLayout(Form1& form, ResultsGrid& grid, const ResultTable& table,
                           QObject* parent)
    : QObject(parent), form_(form), grid_(grid), table_(table) {
    enablingTimer_.setSingleShot(true);
    enablingTimer_.setInterval(kEnablingDelayMs);
    connect(&enablingTimer_, &QTimer::timeout, this, &WindowLayout::EnableForTab);
    form_.installEventFilter(this);
}

bool WindowLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &form_)
        return false;
    if (event->type() == QEvent::Resize) {
        Form_Resize();
    } else if (event->type() == QEvent::WindowStateChange) {
        // Coming back from the taskbar lays out what was skipped meanwhile.
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        if ((change->oldState() & Qt::WindowMinimized) && !form_.isMinimized())
            Form_Resize();
    }
    return false;
}

void WindowLayout::showResults() {
    if (resultsShown_)
        return;
    resultsShown_ = true;
    Form_Resize();
}

bool WindowLayout::editMenuEnabled() const {
    return form_.mnuEdit->menuAction()->isEnabled();
}

void WindowLayout::setEditMenuEnabled(bool enabled) {
    form_.mnuEdit->menuAction()->setEnabled(enabled);
    form_.mnuEdit->setEnabled(enabled);
}

void WindowLayout::Form_Resize() {
    Guard guard(QStringLiteral("Form_Resize"));
    if (form_.isMinimized())
        return;
    MainScreenTab& main = *form_.mainScreen;
    const QRect window = twips::geometry(&form_);
    // A low window is laid out as if it had the minimum height; it is not
    // enlarged.
    const int h = std::max(window.height(), kMinimumHeight);
    guard.step([&] {
        main.Picture1->hide();
        main.Picture6->hide();
        main.Picture7->hide();
        main.HScroll1->hide();
    });
    guard.step([&] { twips::move(form_.Image1, window.width() - 370, window.height() - 1240); });
    guard.step([&] { twips::resize(form_.SSTab1, window.width() - 170, h - 1400); });
    guard.step([&] {
        QRect strip = twips::geometry(form_.Picture5);
        strip.setWidth(twips::width(form_.SSTab1) - 300);
        strip.moveTop(window.height() - 1060);
        twips::place(form_.Picture5, strip);
    });
    LayoutTab(form_.SSTab1->currentIndex());
    EnableForTab();
    PlaceSummaryBoxes();
    if (resultsShown_) {
        guard.step([&] {
            main.Picture1->show();
            main.Picture6->show();
            main.Picture7->show();
        });
        grid_.ResizeScrollBars();
    } else {
        HideResults();
    }
}

void WindowLayout::LayoutTab(int index) {
    Guard guard(QStringLiteral("LayoutTab"));
    guard.step([&] {
        switch (index) {
            case Form1::MainScreen:
                grid_.SizeGrid();
                grid_.ResizeButtons(5);
                grid_.ResizeScrollBars();
                PlaceSummaryBoxes();
                break;
            case Form1::FilePatterns:
                centre(form_.patterns->Frame1, form_.SSTab1, 360);
                break;
            case Form1::Setup:
                centre(form_.setup->Frame3, form_.SSTab1, 470);
                break;
            case Form1::Log:
                twips::resize(form_.log->List1, twips::width(form_.SSTab1) - 240,
                              twips::height(form_.SSTab1) - 600);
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
        const QRect frame = twips::geometry(main.Picture1);
        const int top = frame.top() + frame.height() + 30;
        twips::move(main.Picture6, twips::left(main.Picture6), top);
        twips::move(main.Picture7, twips::left(main.Picture7), top);
    });
}

void WindowLayout::EnableForTab() {
    Guard guard(QStringLiteral("EnableForTab"));
    if (tabEnablingDone_)
        return;
    tabEnablingDone_ = true;
    const int tab = form_.SSTab1->currentIndex();
    guard.step([&] {
        form_.patterns->Frame1->setEnabled(tab == Form1::FilePatterns);
        form_.setup->Frame3->setEnabled(tab == Form1::Setup);
        form_.mainScreen->VScroll1->setFocusPolicy(tab == Form1::MainScreen ? Qt::StrongFocus
                                                                            : Qt::NoFocus);
    });
    guard.step([&] {
        if (tab != Form1::MainScreen) {
            form_.mainScreen->Text5->hide();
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
        main.Picture1->hide();
        main.Picture6->hide();
        main.Picture7->hide();
        main.HScroll1->hide();
        resultsShown_ = false;
    });
}

void WindowLayout::tabChanged(int newTab) {
    tabEnablingDone_ = false;
    LayoutTab(newTab);
    enablingTimer_.start();
}

}  // namespace mv
