#include "ui/shell/TabEvents.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

#include "ui/forms/MainWindow.h"
#include "ui/forms/LogTab.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/Pictures.h"
#include "core/platform/Platform.h"
#include "ui/results/WindowLayout.h"
#include "ui/scan/DriveSelection.h"
#include "core/scan/ScanSession.h"

namespace mv {

int helpContextForTab(int tab) {
    switch (tab) {
        case Form1::MainScreen:
            return 4;
        case Form1::FilePatterns:
            return 3;
        case Form1::Setup:
            return 5;
        case Form1::Log:
            return 6;
        default:
            return 0;
    }
}

void showHelpForTab(Form1& form) {
    form.SSTab1->setFocus();
    platform().help().showContext(helpContextForTab(form.SSTab1->currentIndex()));
}

void SSTab1_Click(Form1& form, WindowLayout& layout, int newTab) {
    layout.tabChanged(newTab);
    if (newTab != Form1::FilePatterns && ScanCriteriaMissing(*form.patterns)) {
        form.SSTab1->setCurrentIndex(Form1::FilePatterns);
        return;
    }
    if (newTab == Form1::Log)
        SetLogHorizontalExtent(form);
    if (newTab != Form1::MainScreen)
        form.mainScreen->HScroll1->hide();
}

int SetLogHorizontalExtent(Form1& form) {
    QListWidget* list = form.log->List1;
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(list->item(i)->text()));
    // The view sizes its scroll range to its widest line once it lays the lines
    // out again.
    list->doItemsLayout();
    return widest;
}

void SSTab1_Escape(MainScreenTab& tab, ScanSession& scan) {
    if (!scan.running() || scan.stopRequested())
        return;
    Picture13_MouseDown(tab);
    Picture13_MouseUp(tab, scan);
}

void SSTab1_LostFocus(Form1& form) {
    if (form.SSTab1->currentIndex() != Form1::Log)
        return;
    QListWidget* list = form.log->List1;
    if (!list->selectedItems().isEmpty())
        return;
    const QModelIndex top = list->indexAt(QPoint(1, 1));
    if (top.isValid())
        list->setCurrentRow(top.row());
}

void Picture13_MouseDown(MainScreenTab& tab) {
    tab.Picture13[1]->show();
    tab.Picture13[0]->hide();
    tab.Command4->hide();
}

void Picture13_MouseUp(MainScreenTab& tab, ScanSession& scan) {
    tab.Picture13[1]->hide();
    tab.ScanButton[0]->show();
    tab.ScanButton[1]->show();
    scan.requestStop();
}

}  // namespace mv
