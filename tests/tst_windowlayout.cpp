// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "support/ResultsWindow.h"
#include "ui/forms/LogTab.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/PatternsTab.h"
#include "ui/forms/SetupTab.h"
#include "ui/forms/Twips.h"
#include "ui/results/ResultsView.h"

using namespace mv;

namespace {

// Checks where the main window puts its controls, and when it shows, lays out and enables them.
// Each test drives a ResultsWindow by adding rows, resizing it or switching tabs, then compares
// positions in twips with the expected sums. Showing the results, laying out a tab and enabling
// its controls are separate steps: layout follows a resize or a tab switch at once, while enabling
// after a switch waits for a timer unless a resize comes first. gridShown and gridHidden sum up
// the state of the results area for the tests.
bool gridShown(test::ResultsWindow& w) {
    return !w.main().gridFrame->isHidden() && !w.main().scanSummaryBox->isHidden() &&
           !w.main().selectionSummaryBox->isHidden();
}

// Not the exact opposite of gridShown: it also wants the horizontal scroll bar hidden, of which
// gridShown says nothing. isHidden reports a widget's own hidden state, so the answer does not
// change merely because another tab is in front.
bool gridHidden(test::ResultsWindow& w) {
    return w.main().gridFrame->isHidden() && w.main().scanSummaryBox->isHidden() &&
           w.main().selectionSummaryBox->isHidden() && w.main().horizontalScrollBar->isHidden();
}

}  // namespace

// The main window's layout on the real window. Ten twips per pixel, so that
// window sizes in round twips are whole pixels.
class WindowLayoutTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this before each test function and each data row, so the scale is set before a
    // window is built.
    void init() { twips::overridePerPixel(10); }

    void windowSizes_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("tabControl");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<int>("statusWidth");
        QTest::addColumn<int>("statusTop");
        QTest::addColumn<QPoint>("icon");
        // The tab control is 170 narrower and 1400 lower than the window, and the grid frame 240
        // narrower and 1545 lower than the tab control: 10000 - 170 - 240 = 9590 and 7000 - 1400 -
        // 1545 = 4055.
        QTest::newRow("as designed") << QSize(10000, 7000) << QSize(9830, 5600) << QSize(9590, 4055)
                                     << 9530 << 5940 << QPoint(9630, 5760);
        // Only the tab control and the grid use the minimum of 4200, giving 4200 - 1400 = 2800.
        // The status strip and the icon still follow the real height: 3000 - 1060 = 1940 and 3000
        // - 1240 = 1760.
        QTest::newRow("lower than the minimum: laid out as 4200 high")
            << QSize(10000, 3000) << QSize(9830, 2800) << QSize(9590, 1255) << 9530 << 1940
            << QPoint(9630, 1760);
        QTest::newRow("the minimum height")
            << QSize(12000, 4200) << QSize(11830, 2800) << QSize(11590, 1255) << 11530 << 3140
            << QPoint(11630, 2960);
    }
    void windowSizes() {
        QFETCH(QSize, window);
        QFETCH(QSize, tabControl);
        QFETCH(QSize, frame);
        QFETCH(int, statusWidth);
        QFETCH(int, statusTop);
        QFETCH(QPoint, icon);
        test::ResultsWindow w;
        w.addRows(3);
        w.resizeWindow(window.width(), window.height());

        QCOMPARE(twips::geometry(&w.form).size(), window);  // never enlarged
        QCOMPARE(twips::geometry(w.form.tabs).size(), tabControl);
        QCOMPARE(twips::geometry(w.main().gridFrame), QRect(QPoint(120, 960), frame));
        QCOMPARE(twips::width(w.form.statusStrip), statusWidth);
        QCOMPARE(twips::top(w.form.statusStrip), statusTop);
        QCOMPARE(twips::geometry(w.form.programIcon).topLeft(), icon);
        // The summary boxes sit 30 below the grid frame, which starts at 960. For the designed
        // size that is 960 + 4055 + 30 = 5045.
        const int summaryTop = 960 + frame.height() + 30;
        QCOMPARE(twips::geometry(w.main().scanSummaryBox).topLeft(), QPoint(120, summaryTop));
        QCOMPARE(twips::geometry(w.main().selectionSummaryBox).topLeft(), QPoint(2880, summaryTop));
        QVERIFY(gridShown(w));
    }

    void gridStaysHiddenUntilTheFirstScan() {
        test::ResultsWindow w;
        QVERIFY(!w.layout().resultsShown());
        QVERIFY(gridHidden(w));
        QVERIFY(!w.form.editMenu->menuAction()->isEnabled());
        // Neither a resize nor a return to the tab may bring up the grid before there are results.
        w.resizeWindow(11000, 6000);
        w.form.tabs->setCurrentIndex(MainWindow::Log);
        w.form.tabs->setCurrentIndex(MainWindow::MainScreen);
        QVERIFY(gridHidden(w));

        // The first scan shows the grid, even when it finds nothing.
        w.layout().showResults();
        QVERIFY(gridShown(w));
        // The width belongs to the resize made while the grid was hidden, so showing the grid must
        // also lay it out for the current window.
        QCOMPARE(twips::width(w.main().gridFrame), 11000 - 170 - 240);
        w.form.tabs->setCurrentIndex(MainWindow::Log);
        w.form.tabs->setCurrentIndex(MainWindow::MainScreen);
        w.resizeWindow(10000, 7000);
        QVERIFY(w.layout().resultsShown());
        QVERIFY(gridShown(w));
    }

    void nothingIsLaidOutWhileMinimized() {
        test::ResultsWindow w;
        w.addRows(2);
        w.form.showMinimized();
        QTRY_VERIFY(w.form.isMinimized());
        const int before = twips::width(w.form.tabs);
        // Events are processed before comparing, so that a layout wrongly triggered by the new
        // size would have had its chance to run.
        twips::place(&w.form, 0, 0, 12000, 6000);
        QCoreApplication::processEvents();
        QCOMPARE(twips::width(w.form.tabs), before);

        w.form.showNormal();
        // Restoring the window has to catch up on the skipped layout, and may take a few events to
        // do so, hence the retry.
        QTRY_COMPARE(twips::width(w.form.tabs), 12000 - 170);
        QCOMPARE(twips::height(w.form.tabs), 6000 - 1400);
        QCOMPARE(twips::width(w.main().gridFrame), 12000 - 170 - 240);
        QVERIFY(gridShown(w));
    }

    void eachTabLaysOutItsOwnContent() {
        test::ResultsWindow w;
        w.addRows(2);
        // On the Log tab a resize sizes the log list; the grid waits for the
        // Main Screen tab.
        w.form.tabs->setCurrentIndex(MainWindow::Log);
        w.resizeWindow(12000, 6000);
        QCOMPARE(twips::geometry(w.form.log->logList).size(), QSize(11830 - 240, 4600 - 600));
        const QSize frameBefore = twips::geometry(w.main().gridFrame).size();
        // Makes sure that the grid really still has its old size. Otherwise the check after the
        // tab switch would pass without any layout being done.
        QVERIFY(frameBefore != QSize(11830 - 240, 4600 - 1545));
        w.form.tabs->setCurrentIndex(MainWindow::MainScreen);
        QCOMPARE(twips::geometry(w.main().gridFrame).size(), QSize(11830 - 240, 4600 - 1545));

        // The frames of File Patterns and Setup are centred on the tab control,
        // but never above their lowest top.
        w.form.tabs->setCurrentIndex(MainWindow::FilePatterns);
        // Centred, the frame lands at (11830 - 8160) / 2 = 1835 and (4600 - 3840) / 2 = 380, just
        // below its lowest top of 360.
        QCOMPARE(twips::geometry(w.form.patterns->tabFrame).topLeft(),
                 QPoint((11830 - 8160) / 2, (4600 - 3840) / 2));
        // At this height the tab control is 2800 high, so centring would give (2800 - 3840) / 2 =
        // -520 and the limit of 360 applies. Setup, reached by a tab switch alone, has its own
        // limit of 470.
        w.resizeWindow(12000, 3000);
        QCOMPARE(twips::geometry(w.form.patterns->tabFrame).topLeft(),
                 QPoint((11830 - 8160) / 2, 360));
        w.form.tabs->setCurrentIndex(MainWindow::Setup);
        QCOMPARE(twips::geometry(w.form.setup->tabFrame).topLeft(),
                 QPoint((11830 - 8160) / 2, 470));
        // The tab control is now 8000 - 1400 = 6600 high, so Setup is centred again, at 1200.
        w.resizeWindow(12000, 8000);
        QCOMPARE(twips::geometry(w.form.setup->tabFrame).topLeft(),
                 QPoint((11830 - 8160) / 2, (6600 - 4200) / 2));
    }

    void controlsOfTheTabInFrontAreEnabledAfterTheTimer() {
        test::ResultsWindow w;
        QVERIFY(w.layout().tabEnablingDone());
        QCOMPARE(w.layout().enablingTimer().interval(), 250);
        QVERIFY(!w.form.patterns->tabFrame->isEnabled());
        QVERIFY(!w.form.setup->tabFrame->isEnabled());
        QCOMPARE(w.main().verticalScrollBar->focusPolicy(), Qt::StrongFocus);

        w.form.tabs->setCurrentIndex(MainWindow::FilePatterns);
        // The switch only marks the enabling as pending. Until the timer fires, the frame of the
        // new tab stays disabled.
        QVERIFY(!w.layout().tabEnablingDone());
        QVERIFY(!w.form.patterns->tabFrame->isEnabled());
        QTRY_VERIFY(w.layout().tabEnablingDone());
        QVERIFY(w.form.patterns->tabFrame->isEnabled());
        QVERIFY(!w.form.setup->tabFrame->isEnabled());
        // The scroll bar of the grid gives up keyboard focus while another tab is in front.
        QCOMPARE(w.main().verticalScrollBar->focusPolicy(), Qt::NoFocus);

        // A resize before the timer does the enabling at once; the timer then
        // changes nothing.
        w.form.tabs->setCurrentIndex(MainWindow::Setup);
        w.resizeWindow(11000, 7000);
        QVERIFY(w.layout().tabEnablingDone());
        QVERIFY(w.form.setup->tabFrame->isEnabled());
        QVERIFY(!w.form.patterns->tabFrame->isEnabled());
        // Waits for the timer to run out, so that the last check sees the state after it.
        QTRY_VERIFY(!w.layout().enablingTimer().isActive());
        QVERIFY(w.form.setup->tabFrame->isEnabled());
    }

    void editMenuFollowsTheTabAndTheRows() {
        test::ResultsWindow w;
        QAction* edit = w.form.editMenu->menuAction();
        // An empty table leaves the Edit menu disabled on the Main Screen.
        w.layout().showResults();
        w.form.tabs->setCurrentIndex(MainWindow::Log);
        w.form.tabs->setCurrentIndex(MainWindow::MainScreen);
        QTRY_VERIFY(w.layout().tabEnablingDone());
        QVERIFY(!edit->isEnabled());

        w.addRows(1);
        w.form.tabs->setCurrentIndex(MainWindow::Log);
        // Lets the enabling for the Log tab finish first, so that it cannot be mistaken for the
        // one after the switch back.
        QTRY_VERIFY(w.layout().tabEnablingDone());
        QVERIFY(!edit->isEnabled());
        w.form.tabs->setCurrentIndex(MainWindow::MainScreen);
        // With a row present the menu still waits for the timer, as the tab's other controls do.
        QVERIFY(!edit->isEnabled());
        QTRY_VERIFY(edit->isEnabled());
    }
};

QTEST_MAIN(WindowLayoutTest)
#include "tst_windowlayout.moc"
