// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/results/ResultsView.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "core/results/FileViewer.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/MainWindow.h"
#include "ui/results/GridBody.h"

namespace mv {

// Wires the result table's selection to the window's controls and turns input on the grid body
// into calls on the selection. Row presses, Ctrl+A and the Edit menu's actions go to the
// Selection, whose signals come back to set the summary label, the button caption and the menu
// state. The grid and the layout are built on the same results object, so a change to the table
// reaches both of them.
ResultsView::ResultsView(MainWindow& form, QObject* parent)
    : QObject(parent), form_(form), grid_(form, results_), layout_(form, grid_, results_.table()) {
    connect(&results_, &Results::busyChanged, this, [this](bool busy) {
        if (busy)
            form_.setCursor(Qt::BusyCursor);
        else
            form_.unsetCursor();
    });
    connect(&results_, &Results::cellsResizeRequested, this, [this] {
        for (int c = 1; c <= ResultsGrid::kHeaders; ++c)
            grid_.resizeLabels(c);
    });
    attachSelection();
    attachEditMenu();
}

void ResultsView::attachSelection() {
    Selection& selection = results_.selection();
    MainScreenTab& main = *form_.mainScreen;
    // The summary's lines are parted by a carriage return, which a label does
    // not break on.
    connect(&selection, &Selection::summaryChanged, main.selectionSummary,
            [&main](const QString& summary) {
                // The signal passes a const string and replace() edits in place, so the replacing
                // is done on a copy.
                main.selectionSummary->setText(
                    QString(summary).replace(QLatin1Char('\r'), QLatin1Char('\n')));
            });
    connect(&selection, &Selection::selectAllCaptionChanged, main.selectAllButton,
            &QPushButton::setText);
    connect(main.selectAllButton, &QPushButton::clicked, &selection, &Selection::toggleSelectAll);
    connect(&selection, &Selection::mainTabRequested, this,
            [this] { form_.tabs->setCurrentIndex(MainWindow::MainScreen); });

    GridBody* body = grid_.body();
    connect(body, &GridBody::rowMouseDown, this,
            [this](MouseButton button, int p, int mask, QPoint globalPosition) {
                // Stored before the selection handles the press, so that an Edit menu requested
                // during that call opens at this press and not at the one before it.
                lastPress_ = globalPosition;
                results_.selection().RowMouseDown(button, p, mask);
            });
    connect(body, &GridBody::rowDoubleClicked, this,
            [this](int p) { ViewFile(results_.table(), p); });
    connect(body, &GridBody::selectAllKeyPressed, this, [this] {
        if (results_.scanRunning())
            return;
        // Ctrl+A always selects every row, whatever the toggle button reads.
        Selection& selection = results_.selection();
        // The caption is put back first so that the toggle selects: with the button at its other
        // caption, Ctrl+A would otherwise act as a deselect.
        selection.setSelectAllCaption(Selection::kSelectAllCaption);
        selection.toggleSelectAll();
    });
    // The keys press the buttons, so that they do nothing while the buttons
    // are hidden or disabled: without a trash Delete stays harmless.
    const auto pressKey = [](QPushButton* button) {
        // isHidden() tells whether the button itself was hidden, as a running scan does to both
        // buttons, whatever the state of its parents.
        if (!button->isHidden() && button->isEnabled())
            button->click();
    };
    connect(body, &GridBody::trashKeyPressed, this,
            [this, pressKey] { pressKey(form_.mainScreen->trashButton); });
    connect(body, &GridBody::deleteKeyPressed, this,
            [this, pressKey] { pressKey(form_.mainScreen->deleteButton); });
}

void ResultsView::attachEditMenu() {
    Selection& selection = results_.selection();
    connect(&selection, &Selection::editMenuRequested, this, [this] {
        // popup() would open the menu even when its title is disabled, so the state is asked
        // first.
        if (layout_.editMenuEnabled())
            form_.editMenu->popup(lastPress_);
    });
    connect(&selection, &Selection::viewFileEnabledChanged, form_.viewFileAction,
            &QAction::setEnabled);
    connect(form_.deselectAllAction, &QAction::triggered, &selection,
            &Selection::deselectAllFromMenu);
    connect(form_.selectAllAction, &QAction::triggered, &selection, &Selection::selectAllFromMenu);
    connect(form_.invertSelectionAction, &QAction::triggered, &selection,
            &Selection::invertSelectionFromMenu);
    connect(form_.viewFileAction, &QAction::triggered, this, [this] {
        // Row 0 stands for no selected row, and then nothing opens; with several rows selected
        // just the first is viewed.
        if (const int p = firstSelectedRow(results_.table()); p != 0)
            ViewFile(results_.table(), p);
    });
}

}  // namespace mv
