// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/assist/WindowTips.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

#include "ui/forms/FileRestrictionsDialog.h"
#include "ui/forms/LogTab.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/PatternsTab.h"
#include "ui/forms/Pictures.h"
#include "ui/forms/SetupTab.h"
#include "ui/forms/Twips.h"
#include "ui/results/HeaderButton.h"
#include "ui/results/ResultsGrid.h"

namespace mv {

namespace {

using twips::height;
using twips::left;
using twips::top;

// Places and words the hover tips of the main window and the File Restrictions dialog, and ties
// them to their controls. The two attach functions create a ButtonTips, hand it a lookup callback
// and an on/off callback, and register controls under tip numbers. When a tip is wanted, the
// number goes back through the callback to mainWindowTip or restrictionsTip, which returns size,
// position and text, or nothing for an unknown number. The numbers are the sole link between both
// halves, so a change in a registration needs the same change in the matching switch.
TipPlacement tip(int width, int height, int top, int left, const QString& text) {
    return TipPlacement{width, height, top, left, text};
}

}  // namespace

std::optional<TipPlacement> mainWindowTip(const MainWindow& form, const ResultsGrid& grid,
                                          int number, int y) {
    const MainScreenTab& main = *form.mainScreen;
    const PatternsTab& patterns = *form.patterns;
    const SetupTab& setup = *form.setup;
    // A hidden scroll bar counts as no scrolling, whatever value the grid still reports.
    const int scroll = main.horizontalScrollBar->isHidden() ? 0 : grid.horizontalValue();
    // The pattern buttons sit inside the editor frame, which sits inside the tab frame, so both
    // frames' offsets are added to reach the coordinates the tip is placed in.
    const int patternTop = top(patterns.tabFrame) + top(patterns.editorFrame);
    const int patternLeft = left(patterns.tabFrame) + left(patterns.editorFrame);
    // 550 is the height of the header tips, so their lower edge ends 255 below the top of the grid
    // frame. With the frame at 1000, the tip runs from 705 to 1255.
    const int headerTop = top(main.gridFrame) - 550 + 255;
    // With the grid frame at 120, a header at 3000 and a scroll value of 0, the tip's left edge is
    // 3120. The lambda captures locals by reference and must not outlive this call.
    auto header = [&](int i) { return left(main.gridFrame) + left(grid.header(i)) + scroll; };
    switch (number) {
        case 0:
            // The buttons of the main screen tab take their height from the stored pointer
            // position: y = 400 puts the tip's top at 1400. The left edge comes from the button,
            // so the tip does not shift sideways with the pointer.
            return tip(2800, 550, y + 1000, left(main.scanButtons[0]),
                       QStringLiteral(
                           "Scan all directories of drive(s) selected in File Patterns screen"));
        case 1:
            // The text is read from the label on the setup tab at each request, so the tip and the
            // note cannot drift apart.
            return tip(2000, 550, y + 1000, left(main.scanButtons[1]),
                       setup.expressScanNote->text());
        case 2:
            // Shares its button with number 15. The registration in attachMainWindowTips picks one
            // of the two by the button's caption.
            return tip(1400, 550, y + 1000, left(main.selectAllButton),
                       QStringLiteral("Select all files reported below"));
        case 3:
            return tip(2000, 550, y + 1000, left(main.trashButton),
                       QStringLiteral("Send selected file(s) to the desktop Trash"));
        case 4:
            return tip(1800, 550, y + 1000, left(main.deleteButton),
                       QStringLiteral("Permanently Delete selected file(s)"));
        case 5:
            // The pointer height is added to the frames' offset here. With patternTop 500 and y
            // 300, this tip and the next start at 2880, while number 7, which subtracts 100
            // instead, starts at 700.
            return tip(2300, 550, patternTop + y + 2080, patternLeft + left(patterns.addButton),
                       QStringLiteral("Add pattern to scan for.  Wildcards '*' and '?' apply."));
        case 6:
            return tip(2200, 550, patternTop + y + 2080, patternLeft + left(patterns.removeButton),
                       QStringLiteral("Remove selected pattern from Patterns list box"));
        case 7:
            return tip(
                3600, 550, patternTop + y - 100, patternLeft + left(patterns.restoreDefaultsButton),
                QStringLiteral("Restores the default patterns.  Does not remove any patterns "
                               "you added."));
        case 8:
            // Numbers 8 to 13 belong to headers 1 to 6, that is, the header's index plus 7. No
            // control is registered under them; they arrive through the grid's headerTipRequested
            // signal.
            return tip(1500, 550, headerTop, header(1),
                       QStringLiteral("Click here to sort by File Name"));
        case 9:
            return tip(1400, 550, headerTop, header(2),
                       QStringLiteral("Click here to sort by File Size"));
        case 10:
            return tip(2900, 550, headerTop, header(3),
                       QStringLiteral("Click here to sort by Allocated Size (Actual disk space "
                                      "required)"));
        case 11:
            return tip(1575, 550, headerTop, header(4),
                       QStringLiteral("Click here to sort by Location"));
        case 12:
            // Starts 300 to the left of its header's edge, and the next one 500, unlike the tips
            // of headers 1 to 4, which start level with the edge.
            return tip(1575, 550, headerTop, header(5) - 300,
                       QStringLiteral("Click here to sort by Date and Time"));
        case 13:
            // Taller than the others; its top counts its own height.
            return tip(1575, 600, top(main.gridFrame) - 600 + 255, header(6) - 500,
                       QStringLiteral("Click here to sort by File Attribute"));
        case 14:
            // Both date checking buttons ask for this number, and the tip appears at the "enabled"
            // one in either case. The pointer height plays no part, so the position depends on the
            // layout alone.
            return tip(
                3400, 825, top(setup.tabFrame) + top(setup.ageFrame) - 300,
                left(setup.tabFrame) + left(setup.ageFrame) + left(setup.dateCheckingEnabled),
                QStringLiteral("WARNING: When Disabled, you will be able to Recycle or Delete "
                               "files that are needed by currently running programs."));
        case 15:
            return tip(1450, 550, y + 1000, left(main.selectAllButton),
                       QStringLiteral("Deselect all files reported below"));
        // An empty result means there is no tip for the number; callers must test it before using
        // the placement.
        default:
            return std::nullopt;
    }
}

// The numbers 5 to 7 also exist in mainWindowTip with other texts. They do not clash, because each
// window has its own ButtonTips with its own lookup.
std::optional<TipPlacement> restrictionsTip(const FileRestrictionsDialog& dialog, int number) {
    const int frameLeft = left(dialog.editorFrame);
    switch (number) {
        case 5:
            // Add and Remove both measure from the top of the Remove button, so their tips appear
            // at the same height: a button top of 2000 gives 1640.
            return tip(1300, 550, top(dialog.removeButton) - 360,
                       frameLeft + left(dialog.addButton), QStringLiteral("Add extension to list"));
        case 6:
            return tip(1700, 550, top(dialog.removeButton) - 360,
                       frameLeft + left(dialog.removeButton),
                       QStringLiteral("Remove selected extension from list"));
        case 7:
            // This tip goes below its button: a top of 3000 and a height of 375 give 3000 + 375 +
            // 260 = 3635.
            return tip(
                3750, 550,
                top(dialog.restoreDefaultsButton) + height(dialog.restoreDefaultsButton) + 260,
                frameLeft + left(dialog.restoreDefaultsButton),
                QStringLiteral("Restores original extensions to list box.  Does not remove "
                               "any extensions you added."));
        default:
            return std::nullopt;
    }
}

// The callbacks keep references to the window and the grid, so both must exist for as long as the
// tips can ask for a placement. The menu option is read at each call, so switching it needs no new
// registration.
ButtonTips* attachMainWindowTips(MainWindow& form, ResultsGrid& grid) {
    auto* tips = new ButtonTips(
        form.tipBox,
        [&form, &grid](int number, int y) { return mainWindowTip(form, grid, number, y); },
        [&form] { return form.buttonTipsAction->isChecked(); }, &form);
    MainScreenTab& main = *form.mainScreen;
    PatternsTab& patterns = *form.patterns;
    SetupTab& setup = *form.setup;

    tips->addTipControl(main.scanButtons[0], 0);
    tips->addTipControl(main.scanButtons[1], 1);
    QPushButton* selectAll = main.selectAllButton;
    // This button changes its caption, so its number is worked out when a tip is asked for and not
    // fixed at registration. "Deselect &All" gives 15, and any third caption gives no tip. The
    // comparison includes the ampersand, since text() returns it, so a change of the mnemonic must
    // be repeated here.
    tips->addTipControl(selectAll, [selectAll]() -> std::optional<int> {
        const QString caption = selectAll->text();
        if (caption.compare(QLatin1String("Select &All"), Qt::CaseInsensitive) == 0)
            return 2;
        if (caption.compare(QLatin1String("Deselect &All"), Qt::CaseInsensitive) == 0)
            return 15;
        return std::nullopt;
    });
    tips->addTipControl(main.trashButton, 3);
    tips->addTipControl(main.deleteButton, 4);
    tips->addTipControl(patterns.addButton, 5);
    tips->addTipControl(patterns.removeButton, 6);
    tips->addTipControl(patterns.restoreDefaultsButton, 7);
    tips->addTipControl(setup.dateCheckingEnabled, 14);
    tips->addTipControl(setup.dateCheckingDisabled, 14);
    // The headers decide themselves when they ask for a tip: not in their
    // edge zones, not while a column is resized.
    for (int i = 1; i <= ResultsGrid::kHeaders; ++i)
        grid.header(i)->setAttribute(Qt::WA_NoMousePropagation);
    // Passing tips as the context object ends the connection when tips is destroyed, so the lambda
    // cannot run with a dangling pointer.
    QObject::connect(&grid, &ResultsGrid::headerTipRequested, tips,
                     [tips](int number, QPoint point) { tips->requestTip(number, point); });
    QObject::connect(&grid, &ResultsGrid::tipHideRequested, tips, &ButtonTips::HideTip);

    // The element type is spelled out because the pointers have different classes and a plain
    // braced list could not deduce a common one. Converting them to QWidget* also needs the full
    // class definitions, so the widget headers must stay included.
    for (QWidget* w : std::initializer_list<QWidget*>{form.centralWidget(),
                                                      form.tabs,
                                                      form.tabs->tabBar(),
                                                      &main,
                                                      &patterns,
                                                      &setup,
                                                      form.log,
                                                      patterns.tabFrame,
                                                      patterns.editorFrame,
                                                      setup.tabFrame,
                                                      setup.ageFrame,
                                                      setup.startupFrame,
                                                      patterns.driveFrame,
                                                      main.gridFrame,
                                                      grid.strip(),
                                                      main.stopPictures[0],
                                                      main.stopPictures[1],
                                                      patterns.itemList,
                                                      main.noFilesMessage,
                                                      setup.ageNote,
                                                      patterns.entryBox,
                                                      main.scrollCorner})
        tips->addHideControl(w);
    return tips;
}

// Only the action's pointer is kept from the main window, so the action must outlive the dialog's
// tips. The pointer height is ignored, since restrictionsTip places everything by the dialog's own
// controls.
ButtonTips* attachRestrictionsTips(FileRestrictionsDialog& dialog, const MainWindow& form) {
    QAction* option = form.buttonTipsAction;
    auto* tips = new ButtonTips(
        dialog.tipBox, [&dialog](int number, int) { return restrictionsTip(dialog, number); },
        [option] { return option->isChecked(); }, &dialog);
    tips->addTipControl(dialog.addButton, 5);
    tips->addTipControl(dialog.removeButton, 6);
    tips->addTipControl(dialog.restoreDefaultsButton, 7);
    for (QWidget* w :
         std::initializer_list<QWidget*>{&dialog, dialog.editorFrame, dialog.itemList,
                                         dialog.entryBox, dialog.listCaption, dialog.entryCaption})
        tips->addHideControl(w);
    return tips;
}

}  // namespace mv
