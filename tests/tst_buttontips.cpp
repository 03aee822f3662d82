// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "support/ResultsWindow.h"
#include "ui/assist/ButtonTips.h"
#include "ui/assist/WindowTips.h"
#include "ui/forms/FileRestrictionsDialog.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/PatternsTab.h"
#include "ui/forms/SetupTab.h"
#include "ui/forms/Twips.h"
#include "ui/results/HeaderButton.h"
#include "ui/results/ResultsGrid.h"

using namespace mv;

namespace {

// Gives the tip box's geometry in twips, so that the expected rectangles below use the same unit
// as the offsets handed to pointAt().
QRect boxTwips(const ButtonTips& tips) {
    return twips::geometry(tips.tipBox());
}

// The main window after a scan that found files: the result buttons show.
void showResultButtons(test::ResultsWindow& w) {
    // No scan runs here: three rows go into the results and the buttons are shown directly.
    w.addRows(3);
    for (QWidget* button : {w.main().selectAllButton, w.main().trashButton, w.main().deleteButton})
        button->show();
}

// Moves the pointer to a point of a widget, in twips inside it.
void pointAt(QWidget* widget, QPoint twipsPoint) {
    // With 15 twips to a pixel, as init() sets it, the twips point (300, 150) becomes the pixel
    // (20, 10).
    QTest::mouseMove(widget,
                     QPoint(twips::toPixels(twipsPoint.x()), twips::toPixels(twipsPoint.y())));
}

}  // namespace

// The tests move a simulated pointer and look at three things that change at different moments:
// requestedTip() as soon as the pointer enters a control, the tip box after a delay, and
// shownTip(), which keeps its number after the box has hidden itself. Two data-driven tests leave
// the pointer out and ask for tips by number, to check the text and place of each one.
class ButtonTipsTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this before each test and each data row; the fixed scale keeps the expected
    // rectangles independent of the screen.
    void init() { twips::overridePerPixel(15); }
    void cleanup() { twips::overridePerPixel(0); }

    void theDeleteTipShowsOnceEachTimeThePointerEnters() {
        test::ResultsWindow w;
        showResultButtons(w);
        ButtonTips& tips = w.shell.buttonTips();
        QPushButton* del = w.main().deleteButton;
        QVERIFY(del->isVisible());

        // Started before the pointer moves, so that the measured time covers the whole show delay.
        QElapsedTimer clock;
        clock.start();
        pointAt(del, {300, 150});
        // The request is there at once, while the box still waits for its delay.
        QCOMPARE(tips.requestedTip(), 4);
        QTRY_VERIFY_WITH_TIMEOUT(tips.tipBox()->isVisible(), 2000);
        QVERIFY(clock.elapsed() >= 450);
        QCOMPARE(tips.tipBox()->text(), QStringLiteral("Permanently Delete selected file(s)"));
        // The top is the pointer's height within the button plus 1000, here 150 + 1000 = 1150. The
        // left edge belongs to the button and ignores the pointer's 300.
        QCOMPARE(boxTwips(tips), QRect(6120, 150 + 1000, 1800, 550));

        // From here on the clock measures how long the box stays up before it hides by itself: at
        // least 4.5 seconds, with 8 as the limit.
        clock.restart();
        QTRY_VERIFY_WITH_TIMEOUT(!tips.tipBox()->isVisible(), 8000);
        QVERIFY(clock.elapsed() >= 4500);
        // The number outlives the box. It marks the tip as already shown for this stay on the
        // button, which the next moves rely on.
        QCOMPARE(tips.shownTip(), 4);

        // Staying on the button, or moving within it, does not bring it back.
        pointAt(del, {600, 200});
        // Longer than the delay of at least 450 ms needs, so a second tip would have had time to
        // appear.
        QTest::qWait(800);
        QVERIFY(!tips.tipBox()->isVisible());

        // Across the tab's background and back: once more.
        pointAt(&w.main(), {6000, 1500});
        // Reaching the background clears the number, and that is what lets the same tip show again
        // on the next entry.
        QCOMPARE(tips.shownTip(), ButtonTips::kNone);
        pointAt(del, {300, 150});
        QTRY_VERIFY_WITH_TIMEOUT(tips.tipBox()->isVisible(), 2000);
    }

    void leavingAcrossTheBackgroundHidesAtOnce() {
        test::ResultsWindow w;
        showResultButtons(w);
        ButtonTips& tips = w.shell.buttonTips();
        pointAt(w.main().scanButtons[0], {300, 100});
        QTRY_VERIFY_WITH_TIMEOUT(tips.tipBox()->isVisible(), 2000);
        // Zero is a real tip number, so "no tip" has to be tested against kNone and not against
        // zero.
        QCOMPARE(tips.shownTip(), 0);

        pointAt(&w.main(), {2000, 550});  // the tab between the buttons and the grid
        // Checked without waiting: the box must be gone by the time the simulated move returns.
        QVERIFY(!tips.tipBox()->isVisible());
        QVERIFY(!tips.showDelay.isActive());

        // Coming back soon after a tip was up gives no shortcut; the full delay runs again.
        QElapsedTimer clock;
        clock.start();
        pointAt(w.main().scanButtons[0], {300, 100});
        QTRY_VERIFY_WITH_TIMEOUT(tips.tipBox()->isVisible(), 2000);
        QVERIFY(clock.elapsed() >= 450);
    }

    void withTipsOffNothingShows() {
        test::ResultsWindow w;
        showResultButtons(w);
        ButtonTips& tips = w.shell.buttonTips();
        // The option starts out checked, so one trigger turns it off; the next line makes sure of
        // that.
        w.form.buttonTipsAction->trigger();
        QVERIFY(!w.form.buttonTipsAction->isChecked());
        pointAt(w.main().trashButton, {300, 100});
        QVERIFY(tips.showDelay.isActive());  // the timer still runs
        // Outlasts the show delay. The timer ran although the option was off, so the option takes
        // effect when the tip is due, not when the pointer enters.
        QTest::qWait(900);
        QVERIFY(!tips.tipBox()->isVisible());
        QCOMPARE(tips.shownTip(), ButtonTips::kNone);
    }

    void aHeaderTipFollowsTheScrolledHeaders() {
        test::ResultsWindow w;
        w.addRows(3);
        // Narrow enough for the grid to need its horizontal scroll bar, which the test depends on.
        w.resizeWindow(6000, 6000);
        MainScreenTab& main = w.main();
        QVERIFY(!main.horizontalScrollBar->isHidden());
        ButtonTips& tips = w.shell.buttonTips();
        HeaderButton* size = w.grid().header(2);
        QVERIFY(size->isVisible());

        // The middle of the header keeps clear of the edge zone used for resizing. Header tips are
        // numbered from the column: header 1 has tip 8, header 2 has tip 9.
        pointAt(size, {twips::width(size) / 2, 100});
        QCOMPARE(tips.requestedTip(), 9);
        QTRY_VERIFY_WITH_TIMEOUT(tips.tipBox()->isVisible(), 2000);
        QCOMPARE(tips.tipBox()->text(), QStringLiteral("Click here to sort by File Size"));
        const QRect unscrolled = boxTwips(tips);
        // The box ends 255 twips below the top of the grid frame: it starts at that top - 550 +
        // 255, which is 295 above it, and is 550 high.
        QCOMPARE(unscrolled, QRect(twips::left(main.gridFrame) + twips::left(size),
                                   twips::top(main.gridFrame) - 550 + 255, 1400, 550));

        main.horizontalScrollBar->setValue(main.horizontalScrollBar->singleStep() * 2);
        const int offset = w.grid().horizontalValue();
        // Scrolling right gives a negative offset, so it can be added to a left edge as it is.
        QVERIFY(offset < 0);
        // The pointer has to leave first; the tip would not show a second time during the same
        // stay on the header.
        pointAt(&main, {2000, 550});
        QCOMPARE(tips.shownTip(), ButtonTips::kNone);
        pointAt(size, {twips::width(size) / 2, 100});
        QTRY_VERIFY_WITH_TIMEOUT(tips.tipBox()->isVisible(), 2000);
        QCOMPARE(boxTwips(tips), unscrolled.translated(offset, 0));

        // In the edge zone the header is for resizing: no tip.
        pointAt(&main, {2000, 550});
        pointAt(size, {twips::width(size) - 50, 100});
        QTest::qWait(800);
        QVERIFY(!tips.tipBox()->isVisible());
    }

    // Width and height are in twips. Tips 2 and 15 belong to the same button under its two
    // captions, and an empty text marks a number that has no tip.
    void everyTipOfTheMainWindow_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << 2800 << 550
                           << "Scan all directories of drive(s) selected in File Patterns screen";
        QTest::newRow("1") << 1 << 2000 << 550 << "Scans /tmp and /var/tmp";
        QTest::newRow("2") << 2 << 1400 << 550 << "Select all files reported below";
        QTest::newRow("3") << 3 << 2000 << 550 << "Send selected file(s) to the desktop Trash";
        QTest::newRow("4") << 4 << 1800 << 550 << "Permanently Delete selected file(s)";
        QTest::newRow("5") << 5 << 2300 << 550
                           << "Add pattern to scan for.  Wildcards '*' and '?' apply.";
        QTest::newRow("6") << 6 << 2200 << 550 << "Remove selected pattern from Patterns list box";
        QTest::newRow("7") << 7 << 3600 << 550
                           << "Restores the default patterns.  Does not remove any patterns "
                              "you added.";
        QTest::newRow("8") << 8 << 1500 << 550 << "Click here to sort by File Name";
        QTest::newRow("9") << 9 << 1400 << 550 << "Click here to sort by File Size";
        QTest::newRow("10") << 10 << 2900 << 550
                            << "Click here to sort by Allocated Size (Actual disk space "
                               "required)";
        QTest::newRow("11") << 11 << 1575 << 550 << "Click here to sort by Location";
        QTest::newRow("12") << 12 << 1575 << 550 << "Click here to sort by Date and Time";
        QTest::newRow("13") << 13 << 1575 << 600 << "Click here to sort by File Attribute";
        QTest::newRow("14") << 14 << 3400 << 825
                            << "WARNING: When Disabled, you will be able to Recycle or Delete "
                               "files that are needed by currently running programs.";
        QTest::newRow("15") << 15 << 1450 << 550 << "Deselect all files reported below";
        QTest::newRow("no tip 16") << 16 << 0 << 0 << QString();
    }

    // Calls requestTip() and ShowTip() directly, so no row has to wait for the delay.
    void everyTipOfTheMainWindow() {
        QFETCH(int, number);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, text);
        test::ResultsWindow w;
        // Tip 1 repeats the note on the setup tab, so the test sets a known text there first.
        w.form.setup->expressScanNote->setText(QStringLiteral("Scans /tmp and /var/tmp"));
        const PatternsTab& p = *w.form.patterns;
        const SetupTab& s = *w.form.setup;
        const MainScreenTab& m = w.main();
        using twips::left;
        using twips::top;
        const int y = 200;
        // Each widget's position is relative to its parent, so the offsets of the nested frames
        // are added up.
        const int pTop = top(p.tabFrame) + top(p.editorFrame);
        const int pLeft = left(p.tabFrame) + left(p.editorFrame);
        auto header = [&](int i) { return left(m.gridFrame) + left(w.grid().header(i)); };
        // A taller box starts higher and keeps its lower edge in place: a height of 550 starts 295
        // twips above the frame's top, the 600 of tip 13 starts 345 above it.
        const int hTop = top(m.gridFrame) - height + 255;
        // Tips 0 to 7 and 15 follow the pointer's height y, while those of the headers and tip 14
        // are tied to their frames. Number 16 has no entry because its row returns before the
        // lookup.
        const QMap<int, QPoint> places{
            {0, {left(m.scanButtons[0]), y + 1000}},
            {1, {left(m.scanButtons[1]), y + 1000}},
            {2, {left(m.selectAllButton), y + 1000}},
            {3, {left(m.trashButton), y + 1000}},
            {4, {left(m.deleteButton), y + 1000}},
            {15, {left(m.selectAllButton), y + 1000}},
            {5, {pLeft + left(p.addButton), pTop + y + 2080}},
            {6, {pLeft + left(p.removeButton), pTop + y + 2080}},
            {7, {pLeft + left(p.restoreDefaultsButton), pTop + y - 100}},
            {8, {header(1), hTop}},
            {9, {header(2), hTop}},
            {10, {header(3), hTop}},
            {11, {header(4), hTop}},
            {12, {header(5) - 300, hTop}},
            {13, {header(6) - 500, hTop}},
            {14,
             {left(s.tabFrame) + left(s.ageFrame) + left(s.dateCheckingEnabled),
              top(s.tabFrame) + top(s.ageFrame) - 300}}};
        ButtonTips& tips = w.shell.buttonTips();
        // The x can be zero, since no expected place depends on it.
        tips.requestTip(number, QPoint(0, y));
        tips.ShowTip();
        QCOMPARE(tips.shownTip(), number);
        // A number without a tip is still recorded as shown, but the box stays hidden.
        if (text.isEmpty()) {
            QVERIFY(tips.tipBox()->isHidden());
            return;
        }
        // isHidden() reads the box's own state, whereas isVisible() would also depend on its
        // parents being shown.
        QVERIFY(!tips.tipBox()->isHidden());
        QCOMPARE(boxTwips(tips), QRect(places[number], QSize(width, height)));
        QCOMPARE(tips.tipBox()->text(), text);
    }

    void selectAllAsksByItsCaption() {
        test::ResultsWindow w;
        showResultButtons(w);
        ButtonTips& tips = w.shell.buttonTips();
        QPushButton* selectAll = w.main().selectAllButton;
        pointAt(selectAll, {300, 100});
        QCOMPARE(tips.requestedTip(), 2);
        selectAll->click();
        QCOMPARE(selectAll->text(), QStringLiteral("Deselect &All"));
        // A move within the button is enough to ask again, so the new caption counts without
        // leaving first.
        pointAt(selectAll, {310, 100});
        QCOMPARE(tips.requestedTip(), 15);
        selectAll->setText(QStringLiteral("Other"));
        pointAt(w.main().deleteButton, {300, 100});
        pointAt(selectAll, {300, 100});
        // A caption that is neither of the two known ones requests nothing, so the 4 from the
        // delete button is still there.
        QCOMPARE(tips.requestedTip(), 4);
    }

    // There is no height column because the three boxes share the height of 550. The numbers also
    // occur in the main window, with other texts.
    void theRestrictionsDialogTips_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::newRow("5") << 5 << 1300 << "Add extension to list";
        QTest::newRow("6") << 6 << 1700 << "Remove selected extension from list";
        QTest::newRow("7") << 7 << 3750
                           << "Restores original extensions to list box.  Does not remove any "
                              "extensions you added.";
    }

    void theRestrictionsDialogTips() {
        QFETCH(int, number);
        QFETCH(int, width);
        QFETCH(QString, text);
        FileRestrictionsDialog d;
        using twips::left;
        using twips::top;
        const int frame = left(d.editorFrame);
        // Tips 5 and 6 share one top, measured from the remove button; tip 7 goes 260 twips below
        // its own button.
        const int buttonsTop = top(d.removeButton) - 360;
        const QMap<int, QPoint> places{
            {5, {frame + left(d.addButton), buttonsTop}},
            {6, {frame + left(d.removeButton), buttonsTop}},
            {7,
             {frame + left(d.restoreDefaultsButton),
              top(d.restoreDefaultsButton) + twips::height(d.restoreDefaultsButton) + 260}}};
        const std::optional<TipPlacement> tip = restrictionsTip(d, number);
        QVERIFY(tip);
        QCOMPARE(QRect(tip->left, tip->top, tip->width, tip->height),
                 QRect(places[number], QSize(width, 550)));
        QCOMPARE(tip->text, text);
        // A number the dialog has no tip for gives an empty optional.
        QVERIFY(!restrictionsTip(d, 4));
    }

    void theDialogFollowsTheMainWindowsOption() {
        // The main window stays hidden: the pointer reaches the dialog only.
        MainWindow form;
        FileRestrictionsDialog dialog(&form);
        ButtonTips* tips = attachRestrictionsTips(dialog, form);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Qt does not hand mouse events to a disabled button, so the tip could not appear on one.
        QVERIFY(dialog.restoreDefaultsButton->isEnabled());
        pointAt(dialog.restoreDefaultsButton, {200, 100});
        QTRY_VERIFY_WITH_TIMEOUT(tips->tipBox()->isVisible(), 2000);
        QCOMPARE(twips::geometry(tips->tipBox()).size(), QSize(3750, 550));
        pointAt(dialog.itemList, {200, 200});
        QVERIFY(!tips->tipBox()->isVisible());

        // Unchecked after the tips were attached: the dialog must follow the option as it stands
        // now, not as it was at that time.
        form.buttonTipsAction->setChecked(false);
        pointAt(dialog.restoreDefaultsButton, {200, 100});
        QTest::qWait(800);
        QVERIFY(!tips->tipBox()->isVisible());
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(ButtonTipsTest)
#include "tst_buttontips.moc"
