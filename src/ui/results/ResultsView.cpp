#include "ui/results/ResultsView.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "ui/forms/MainWindow.h"
#include "ui/forms/MainScreenTab.h"
#include "core/results/FileViewer.h"
#include "ui/results/GridBody.h"

namespace mv {

ResultsView::ResultsView(Form1& form, QObject* parent)
    : QObject(parent), form_(form), grid_(form, results_), layout_(form, grid_, results_.table()) {
    connect(&results_, &Results::busyChanged, this, [this](bool busy) {
        if (busy)
            form_.setCursor(Qt::BusyCursor);
        else
            form_.unsetCursor();
    });
    connect(&results_, &Results::cellsResizeRequested, this, [this] {
        for (int c = 1; c <= ResultsGrid::kHeaders; ++c)
            grid_.ResizeLables(c);
    });
    attachSelection();
    attachEditMenu();
}

void ResultsView::attachSelection() {
    Selection& selection = results_.selection();
    MainScreenTab& main = *form_.mainScreen;
    // The summary's lines are parted by a carriage return, which a label does
    // not break on.
    connect(&selection, &Selection::summaryChanged, main.SelectionBox,
            [&main](const QString& summary) {
                main.SelectionBox->setText(
                    QString(summary).replace(QLatin1Char('\r'), QLatin1Char('\n')));
            });
    connect(&selection, &Selection::selectAllCaptionChanged, main.SelectAll, &QPushButton::setText);
    connect(main.SelectAll, &QPushButton::clicked, &selection, &Selection::SelectAll_Click);
    connect(&selection, &Selection::mainTabRequested, this,
            [this] { form_.SSTab1->setCurrentIndex(Form1::MainScreen); });

    GridBody* body = grid_.body();
    connect(body, &GridBody::rowMouseDown, this,
            [this](MouseButton button, int p, int mask, QPoint globalPosition) {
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
        selection.setSelectAllCaption(Selection::kSelectAllCaption);
        selection.SelectAll_Click();
    });
    connect(body, &GridBody::deleteKeyPressed, this, [this] {
        QPushButton* button = form_.mainScreen->Delete;
        if (!button->isHidden() && button->isEnabled())
            button->click();
    });
}

void ResultsView::attachEditMenu() {
    Selection& selection = results_.selection();
    connect(&selection, &Selection::editMenuRequested, this, [this] {
        if (layout_.editMenuEnabled())
            form_.mnuEdit->popup(lastPress_);
    });
    connect(&selection, &Selection::viewFileEnabledChanged, form_.mnuEditViewFile,
            &QAction::setEnabled);
    connect(form_.mnuEditDeselectAll, &QAction::triggered, &selection,
            &Selection::mnuEditDeselectAll_Click);
    connect(form_.mnuEditSelectAll, &QAction::triggered, &selection,
            &Selection::mnuEditSelectAll_Click);
    connect(form_.mnuEditInvertSelection, &QAction::triggered, &selection,
            &Selection::mnuEditInvertSelection_Click);
    connect(form_.mnuEditViewFile, &QAction::triggered, this, [this] {
        if (const int p = firstSelectedRow(results_.table()); p != 0)
            ViewFile(results_.table(), p);
    });
}

}  // namespace mv
