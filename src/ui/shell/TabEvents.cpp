// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/TabEvents.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

#include "core/platform/Platform.h"
#include "core/scan/ScanSession.h"
#include "ui/forms/LogTab.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/Pictures.h"
#include "ui/results/WindowLayout.h"
#include "ui/scan/DriveSelection.h"

namespace mv {

// Holds the reactions of the tab control and the stop button, which MainShell's handlers call. A
// stop has two halves, stopPressed on the mouse press and stopReleased on the release, and only
// the second one asks the session to stop. Esc runs both in one go.
int helpContextForTab(int tab) {
    switch (tab) {
        case MainWindow::MainScreen:
            return 4;
        case MainWindow::FilePatterns:
            return 3;
        case MainWindow::Setup:
            return 5;
        case MainWindow::Log:
            return 6;
        default:
            return 0;
    }
}

void showHelpForTab(MainWindow& form) {
    form.tabs->setFocus();
    platform().help().showContext(helpContextForTab(form.tabs->currentIndex()));
}

void tabClicked(MainWindow& form, WindowLayout& layout, int newTab) {
    layout.tabChanged(newTab);
    // setCurrentIndex emits currentChanged, so this function runs again for File Patterns before
    // the call returns. Exempting that tab ends the recursion, and the return keeps the outer call
    // from acting on a tab that is no longer in front.
    if (newTab != MainWindow::FilePatterns && ScanCriteriaMissing(*form.patterns)) {
        form.tabs->setCurrentIndex(MainWindow::FilePatterns);
        return;
    }
    if (newTab == MainWindow::Log)
        SetLogHorizontalExtent(form);
    if (newTab != MainWindow::MainScreen)
        form.mainScreen->horizontalScrollBar->hide();
}

int SetLogHorizontalExtent(MainWindow& form) {
    QListWidget* list = form.log->logList;
    const QFontMetrics metrics(list->font());
    // Stays 0 for an empty log.
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(list->item(i)->text()));
    // The view sizes its scroll range to its widest line once it lays the lines
    // out again.
    list->doItemsLayout();
    return widest;
}

void escapePressed(MainScreenTab& tab, ScanSession& scan) {
    // Once a stop has been requested, further Esc presses do nothing while the scan winds down.
    if (!scan.running() || scan.stopRequested())
        return;
    stopPressed(tab);
    stopReleased(tab, scan);
}

void tabsLostFocus(MainWindow& form) {
    if (form.tabs->currentIndex() != MainWindow::Log)
        return;
    QListWidget* list = form.log->logList;
    if (!list->selectedItems().isEmpty())
        return;
    // The point lies just inside the list's upper left corner, so it finds the topmost row in
    // view, which in a scrolled log is not row 0. An empty list gives an invalid index and is left
    // alone.
    const QModelIndex top = list->indexAt(QPoint(1, 1));
    if (top.isValid())
        list->setCurrentRow(top.row());
}

void stopPressed(MainScreenTab& tab) {
    tab.stopPictures[1]->show();
    tab.stopPictures[0]->hide();
    tab.stopFrame->hide();
}

// The scan buttons come back before the session is asked to stop, and the normal stop picture and
// its frame stay hidden.
void stopReleased(MainScreenTab& tab, ScanSession& scan) {
    tab.stopPictures[1]->hide();
    tab.scanButtons[0]->show();
    tab.scanButtons[1]->show();
    scan.requestStop();
}

}  // namespace mv
