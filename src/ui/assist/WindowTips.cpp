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
#include "ui/forms/MainWindow.h"
#include "ui/forms/LogTab.h"
#include "ui/forms/MainScreenTab.h"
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

TipPlacement tip(int width, int height, int top, int left, const QString& text) {
    return TipPlacement{width, height, top, left, text};
}

}  // namespace

std::optional<TipPlacement> mainWindowTip(const Form1& form, const ResultsGrid& grid, int number,
                                          int y) {
    const MainScreenTab& main = *form.mainScreen;
    const PatternsTab& patterns = *form.patterns;
    const SetupTab& setup = *form.setup;
    const int scroll = main.HScroll1->isHidden() ? 0 : grid.HScroll1Value();
    const int patternTop = top(patterns.Frame1) + top(patterns.Frame2);
    const int patternLeft = left(patterns.Frame1) + left(patterns.Frame2);
    const int headerTop = top(main.Picture1) - 550 + 255;
    auto header = [&](int i) { return left(main.Picture1) + left(grid.header(i)) + scroll; };
    switch (number) {
        case 0:
            return tip(2800, 550, y + 1000, left(main.ScanButton[0]),
                       QStringLiteral(
                           "Scan all directories of drive(s) selected in File Patterns screen"));
        case 1:
            return tip(2000, 550, y + 1000, left(main.ScanButton[1]), setup.Label5->text());
        case 2:
            return tip(1400, 550, y + 1000, left(main.SelectAll),
                       QStringLiteral("Select all files reported below"));
        case 3:
            return tip(2000, 550, y + 1000, left(main.RecycleBin),
                       QStringLiteral("Send selected file(s) to Windows Recycle Bin"));
        case 4:
            return tip(1800, 550, y + 1000, left(main.Delete),
                       QStringLiteral("Permanently Delete selected file(s)"));
        case 5:
            return tip(2300, 550, patternTop + y + 2080, patternLeft + left(patterns.AddNewPattern),
                       QStringLiteral("Add pattern to scan for.  Wildcards '*' and '?' apply."));
        case 6:
            return tip(2200, 550, patternTop + y + 2080, patternLeft + left(patterns.DeletePattern),
                       QStringLiteral("Remove selected pattern from Patterns list box"));
        case 7:
            return tip(
                3600, 550, patternTop + y - 100, patternLeft + left(patterns.Command3),
                QStringLiteral("Restores the default patterns.  Does not remove any patterns "
                               "you added."));
        case 8:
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
            return tip(1575, 550, headerTop, header(5) - 300,
                       QStringLiteral("Click here to sort by Date and Time"));
        case 13:
            // Taller than the others; its top counts its own height.
            return tip(1575, 600, top(main.Picture1) - 600 + 255, header(6) - 500,
                       QStringLiteral("Click here to sort by File Attribute"));
        case 14:
            return tip(
                3400, 825, top(setup.Frame3) + top(setup.Frame4) - 300,
                left(setup.Frame3) + left(setup.Frame4) + left(setup.Option1),
                QStringLiteral("WARNING: When Disabled, you will be able to Recycle or Delete "
                               "files that are needed by currently running programs."));
        case 15:
            return tip(1450, 550, y + 1000, left(main.SelectAll),
                       QStringLiteral("Deselect all files reported below"));
        default:
            return std::nullopt;
    }
}

std::optional<TipPlacement> restrictionsTip(const EditFileRestrictions& dialog, int number) {
    const int frameLeft = left(dialog.Frame2);
    switch (number) {
        case 5:
            return tip(1300, 550, top(dialog.DeletePattern) - 360,
                       frameLeft + left(dialog.AddNewPattern),
                       QStringLiteral("Add extension to list"));
        case 6:
            return tip(1700, 550, top(dialog.DeletePattern) - 360,
                       frameLeft + left(dialog.DeletePattern),
                       QStringLiteral("Remove selected extension from list"));
        case 7:
            return tip(3750, 550, top(dialog.Command3) + height(dialog.Command3) + 260,
                       frameLeft + left(dialog.Command3),
                       QStringLiteral("Restores original extensions to list box.  Does not remove "
                                      "any extensions you added."));
        default:
            return std::nullopt;
    }
}

ButtonTips* attachMainWindowTips(Form1& form, ResultsGrid& grid) {
    auto* tips = new ButtonTips(
        form.ToolBoxTips,
        [&form, &grid](int number, int y) { return mainWindowTip(form, grid, number, y); },
        [&form] { return form.mnuOptionsButtonTips->isChecked(); }, &form);
    MainScreenTab& main = *form.mainScreen;
    PatternsTab& patterns = *form.patterns;
    SetupTab& setup = *form.setup;

    tips->addTipControl(main.ScanButton[0], 0);
    tips->addTipControl(main.ScanButton[1], 1);
    QPushButton* selectAll = main.SelectAll;
    tips->addTipControl(selectAll, [selectAll]() -> std::optional<int> {
        const QString caption = selectAll->text();
        if (caption.compare(QLatin1String("Select &All"), Qt::CaseInsensitive) == 0)
            return 2;
        if (caption.compare(QLatin1String("Deselect &All"), Qt::CaseInsensitive) == 0)
            return 15;
        return std::nullopt;
    });
    tips->addTipControl(main.RecycleBin, 3);
    tips->addTipControl(main.Delete, 4);
    tips->addTipControl(patterns.AddNewPattern, 5);
    tips->addTipControl(patterns.DeletePattern, 6);
    tips->addTipControl(patterns.Command3, 7);
    tips->addTipControl(setup.Option1, 14);
    tips->addTipControl(setup.Option2, 14);
    // The headers decide themselves when they ask for a tip: not in their
    // edge zones, not while a column is resized.
    for (int i = 1; i <= ResultsGrid::kHeaders; ++i)
        grid.header(i)->setAttribute(Qt::WA_NoMousePropagation);
    QObject::connect(&grid, &ResultsGrid::headerTipRequested, tips,
                     [tips](int number, QPoint point) { tips->requestTip(number, point); });
    QObject::connect(&grid, &ResultsGrid::tipHideRequested, tips, &ButtonTips::HideTip);

    for (QWidget* w : std::initializer_list<QWidget*>{form.centralWidget(),
                                                      form.SSTab1,
                                                      form.SSTab1->tabBar(),
                                                      &main,
                                                      &patterns,
                                                      &setup,
                                                      form.log,
                                                      patterns.Frame1,
                                                      patterns.Frame2,
                                                      setup.Frame3,
                                                      setup.Frame4,
                                                      setup.Frame5,
                                                      patterns.Frame6,
                                                      main.Picture1,
                                                      grid.strip(),
                                                      main.Picture13[0],
                                                      main.Picture13[1],
                                                      patterns.List2,
                                                      main.Label2,
                                                      setup.Label3,
                                                      patterns.Text2,
                                                      main.Text5})
        tips->addHideControl(w);
    return tips;
}

ButtonTips* attachRestrictionsTips(EditFileRestrictions& dialog, const Form1& form) {
    QAction* option = form.mnuOptionsButtonTips;
    auto* tips = new ButtonTips(
        dialog.ToolBoxTips, [&dialog](int number, int) { return restrictionsTip(dialog, number); },
        [option] { return option->isChecked(); }, &dialog);
    tips->addTipControl(dialog.AddNewPattern, 5);
    tips->addTipControl(dialog.DeletePattern, 6);
    tips->addTipControl(dialog.Command3, 7);
    for (QWidget* w : std::initializer_list<QWidget*>{&dialog, dialog.Frame2, dialog.List2,
                                                      dialog.Text2, dialog.Label4, dialog.Label6})
        tips->addHideControl(w);
    return tips;
}

}  // namespace mv
