// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/platform/Platform.h"
#include "core/scan/FileRecord.h"
#include "support/RemovalFixtures.h"
#include "support/ResultsWindow.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/RecycleBinDialog.h"
#include "ui/forms/Twips.h"
#include "ui/removal/RemovalCommands.h"
#include "ui/results/GridBody.h"
#include "ui/results/HeaderButton.h"
#include "ui/results/ResultsView.h"

using namespace mv;

namespace {

// Keys written as "Down s:Down c:Space cs:End a:Up": a key name after its
// modifiers (s Shift, c Ctrl, a Alt).
void press(GridBody* body, const QString& script) {
    // Names are matched exactly, capitals included. A key missing from this map makes press fail
    // instead of being skipped.
    static const QMap<QString, Qt::Key> keys{
        {"Up", Qt::Key_Up},         {"Down", Qt::Key_Down},     {"PgUp", Qt::Key_PageUp},
        {"PgDn", Qt::Key_PageDown}, {"Home", Qt::Key_Home},     {"End", Qt::Key_End},
        {"Space", Qt::Key_Space},   {"Delete", Qt::Key_Delete}, {"A", Qt::Key_A},
        {"Menu", Qt::Key_Menu},     {"F10", Qt::Key_F10},       {"Tab", Qt::Key_Tab}};
    for (const QString& token : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Without modifiers there is no colon and the index is -1. It is raised to 0 for left,
        // because left(-1) would return the whole token; mid(colon + 1) then starts at 0 and takes
        // the full name. For "cs:End" the colon is at 2, which gives Ctrl and Shift and the name
        // "End".
        const qsizetype colon = token.indexOf(QLatin1Char(':'));
        Qt::KeyboardModifiers modifiers;
        for (QChar m : token.left(std::max<qsizetype>(colon, 0))) {
            // A letter other than s or c counts as Alt, so a mistyped modifier is not reported.
            modifiers |= m == 's'   ? Qt::ShiftModifier
                         : m == 'c' ? Qt::ControlModifier
                                    : Qt::AltModifier;
        }
        const QString name = token.mid(colon + 1);
        // A failed check here leaves press, not the test that called it. The failure is still
        // recorded.
        QVERIFY2(keys.contains(name), qPrintable(name));
        QTest::keyClick(body, keys[name], modifiers);
    }
}

// Mouse clicks written as in the selection tests: "3 s6 c2".
void click(test::ResultsWindow& w, const QString& script) {
    for (const QString& token : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        Qt::KeyboardModifiers modifiers;
        int k = 0;
        // Letters are read up to the first digit, and the rest is the row: "s6" stops at k = 1
        // with Shift held and clicks row 6. A token without a digit would run past its end, so
        // each one needs a row number.
        for (; !token[k].isDigit(); ++k)
            modifiers |= token[k] == 's' ? Qt::ShiftModifier : Qt::ControlModifier;
        w.clickRow(token.mid(k).toInt(), modifiers);
    }
}

// Row numbers in rising order, such as "3,4,5", or an empty string when no row is selected. The
// order of the clicks does not show.
QString selected(const ResultTable& table) {
    QStringList rows;
    for (int p = 1; p <= table.rowCount(); ++p) {
        if (table.isSelected(p))
            rows << QString::number(p);
    }
    return rows.join(QLatin1Char(','));
}

// The grid focused from the keyboard, as Tab brings it there.
GridBody* focusGrid(test::ResultsWindow& w) {
    // Focus takes effect only in an active window. When the window does not become active in time
    // the result is null, and callers check it before pressing keys.
    w.form.activateWindow();
    if (!QTest::qWaitForWindowActive(&w.form))
        return nullptr;
    GridBody* body = w.grid().body();
    // The reason matters: focus that comes by Tab counts as keyboard use and brings out the focus
    // rectangle.
    body->setFocus(Qt::TabFocusReason);
    return body;
}

// Whether row p lies wholly between the header buttons and the frame's bottom.
bool rowInView(test::ResultsWindow& w, int p) {
    GridBody* body = w.grid().body();
    // The row's rectangle is in the body's coordinates, and the body moves as the grid scrolls. It
    // is mapped into the frame so that it can be compared with the headers and the frame's edge.
    const QRect row = body->rowRect(p).translated(body->mapTo(w.main().gridFrame, QPoint()));
    const int headerBottom =
        w.grid().header(1)->mapTo(w.main().gridFrame, QPoint()).y() + w.grid().header(1)->height();
    // The bottom of a QRect is its last pixel, one less than top plus height, hence the strict
    // comparison: in a frame 300 pixels high, 299 is still inside.
    return row.top() >= headerBottom && row.bottom() < w.main().gridFrame->height();
}

// Files a.tmp, b.tmp, ... in dir, listed in the grid as a scan lists them.
void listFiles(test::ResultsWindow& w, const QString& dir, int n) {
    w.layout().showResults();
    for (int i = 0; i < n; ++i) {
        // The letter is 'a' plus the index, so n can be at most 26 before the names leave the
        // alphabet.
        const QString name = QString(QChar('a' + i)) + ".tmp";
        // The file must be written before the next statement takes its size and dates with stat.
        test::writeFile(dir + "/" + name);
        QVERIFY(w.table().AppendRow(
            ParseFileInfo(dir, name, platform().files().stat(dir + "/" + name), 4096)));
    }
    w.grid().LayOutAllRows();
    // No scan runs here to bring up the two buttons, so they are shown by hand. The Delete key
    // depends on the Recycle Bin button being shown.
    w.main().trashButton->show();
    w.main().deleteButton->show();
}

QStringList listedNames(const ResultTable& table) {
    QStringList names;
    // The cell text has two characters in front of the file name; they are cut off here.
    for (int p = 1; p <= table.rowCount(); ++p)
        names << table.text(p, Column::FileName).mid(2);
    return names;
}

// Answers the trash warning with OK whenever it shows; counts the times.
QTimer* acceptWarnings(int& shown) {
    // The warning is a modal dialog, which holds up the test inside press until it is answered.
    // The timer fires within the dialog's own event loop and clicks for the user. The counter is
    // captured by reference and must outlive the timer.
    auto* poll = new QTimer(qApp);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [&shown] {
        // The cast gives null when there is no modal window or when it is some other one, so other
        // dialogs are neither counted nor answered.
        if (auto* dialog = qobject_cast<RecycleBinDialog*>(QApplication::activeModalWidget())) {
            ++shown;
            dialog->answerButtons[0]->click();
        }
    });
    poll->start();
    return poll;
}

}  // namespace

// The results grid used from the keyboard: the keys stand for the mouse clicks
// on the same rows and leave the same selection and anchor.
class GridKeyboardTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { twips::overridePerPixel(15); }

    // Each data row pairs keys with the clicks they stand for. Both must end in the same selected
    // rows and anchor, where 0 means no anchor; the current row is the one the keyboard works on.
    void keysActAsClicks_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("mouse");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("current");
        // The focus arrives on row 1 without selecting it.
        QTest::newRow("down clicks the next row") << "Down"
                                                  << "2"
                                                  << "2" << 2 << 2;
        QTest::newRow("space clicks the current row") << "Space"
                                                      << "1"
                                                      << "1" << 1 << 1;
        // Already on row 1, Up cannot move but still acts as a click there, so the row ends up
        // selected.
        QTest::newRow("up stops at the first row") << "Up Up"
                                                   << "1"
                                                   << "1" << 1 << 1;
        QTest::newRow("end and down stop at the last row") << "End Down"
                                                           << "10"
                                                           << "10" << 10 << 10;
        QTest::newRow("home") << "Down Down Home"
                              << "1"
                              << "1" << 1 << 1;
        // Two Downs select row 3 and anchor it. Each Shift+Down then moves the current row and
        // leaves the anchor, which gives 3 to 5.
        QTest::newRow("shift extends from the anchor") << "Down Down s:Down s:Down"
                                                       << "3 s5"
                                                       << "3,4,5" << 3 << 5;
        // The anchor is row 4. Going up to row 1 with Shift turns the range round, and it still
        // includes the anchor.
        QTest::newRow("shift back past the anchor") << "Down Down Down s:Up s:Up s:Up"
                                                    << "4 s1"
                                                    << "1,2,3,4" << 4 << 1;
        QTest::newRow("shift end") << "Down cs:End"
                                   << "2 s10"
                                   << "2,3,4,5,6,7,8,9,10" << 2 << 10;
        // Ctrl+Down takes the current row from 3 to 5 without touching the selection, and
        // Ctrl+Space then adds row 5. The anchor stays at 3.
        QTest::newRow("ctrl moves alone, ctrl space adds") << "Down Down c:Down c:Down c:Space"
                                                           << "3 c5"
                                                           << "3,5" << 3 << 5;
        // Ctrl+Space on the selected row 2 takes it out again. The anchor goes with it, but the
        // current row stays at 2.
        QTest::newRow("ctrl space on the anchor clears it") << "Down c:Space"
                                                            << "2 c2"
                                                            << "" << 0 << 2;
        // The range runs from the anchor at row 2 to the current row 4 and takes in row 3, which
        // was passed over unselected.
        QTest::newRow("shift space ranges from the anchor") << "Down c:Down c:Down s:Space"
                                                            << "2 s4"
                                                            << "2,3,4" << 2 << 4;
        // With Alt held neither key moves or selects, so the state is the one the focus left: row
        // 1 current, nothing selected.
        QTest::newRow("alt keys are not the grid's") << "a:Down a:Space"
                                                     << ""
                                                     << "" << 0 << 1;
    }
    void keysActAsClicks() {
        QFETCH(QString, keys);
        QFETCH(QString, mouse);
        QFETCH(QString, rows);
        QFETCH(int, anchor);
        QFETCH(int, current);

        test::ResultsWindow byKeys;
        byKeys.addRows(10);
        GridBody* body = focusGrid(byKeys);
        QVERIFY(body);
        QCOMPARE(body->currentRow(), 1);
        press(body, keys);
        QCOMPARE(selected(byKeys.table()), rows);
        QCOMPARE(byKeys.view().results().selection().selectionAnchor(), anchor);
        QCOMPARE(body->currentRow(), current);
        // Holds for the Alt case too, since the frame came with the Tab focus and not with a key.
        QVERIFY(body->showsFocusRectangle());

        // A fresh window with the same ten rows, so nothing is carried over from the keys. It is
        // made after the keyboard checks, which needed the first window to be active.
        test::ResultsWindow byMouse;
        byMouse.addRows(10);
        click(byMouse, mouse);
        QCOMPARE(selected(byMouse.table()), rows);
        QCOMPARE(byMouse.view().results().selection().selectionAnchor(), anchor);
        QCOMPARE(byMouse.view().results().selection().summary(),
                 byKeys.view().results().selection().summary());
        // An empty mouse script clicks nothing, so that window has no current row worth comparing.
        if (!mouse.isEmpty())
            QCOMPARE(byMouse.grid().body()->currentRow(), current);
    }

    void tabReachesTheGridAfterTheButtons() {
        test::ResultsWindow w;
        w.addRows(3);
        // Hidden buttons are no stops for Tab, so they are shown to stand in the chain before the
        // grid.
        w.main().selectAllButton->show();
        w.main().deleteButton->show();
        GridBody* body = focusGrid(w);
        QVERIFY(body);
        // The body had the focus from focusGrid. Moving it to the button first makes the Tab key
        // bring it back.
        w.main().deleteButton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.main().deleteButton, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), body);
        QCOMPARE(body->currentRow(), 1);
        QVERIFY(w.table().isSelected(1) == false);
    }

    void focusRectangleShowsOnlyForTheKeyboard() {
        test::ResultsWindow w;
        w.addRows(3);
        GridBody* body = focusGrid(w);
        QVERIFY(body);
        press(body, "Down");
        QVERIFY(body->showsFocusRectangle());
        const QRect row = body->rowRect(2);
        QImage image = body->grab().toImage();
        // The dotted frame runs along the row's top edge, clear of any text.
        int marked = 0;
        // Cyan is the fill of a selected row. The frame is dotted, so some of these eight pixels
        // keep the fill; one that differs is enough.
        for (int x = row.left(); x < row.left() + 8; ++x)
            marked += image.pixelColor(x, row.top()) != QColor(0, 255, 255);
        QVERIFY(marked > 0);

        // A click leaves the look of the mouse: no frame.
        w.clickRow(3);
        // The body still has the focus, so the frame is gone because of the mouse and not because
        // the focus left.
        QVERIFY(body->hasFocus());
        QVERIFY(!body->showsFocusRectangle());
        image = body->grab().toImage();
        const QRect clicked = body->rowRect(3);
        // Here all eight pixels must be plain fill, as a single dot would mean that the frame is
        // still drawn.
        for (int x = clicked.left(); x < clicked.left() + 8; ++x)
            QCOMPARE(image.pixelColor(x, clicked.top()), QColor(0, 255, 255));
    }

    void pagingScrollsTheCurrentRowIntoView() {
        test::ResultsWindow w;
        // Sixty rows are more than the frame can hold, so the scroll bar has to be there.
        w.addRows(60);
        GridBody* body = focusGrid(w);
        QVERIFY(body);
        QScrollBar* bar = w.main().verticalScrollBar;
        QVERIFY(!bar->isHidden());
        // A page is the frame's height in steps of 225 twips, less 4. A frame of 4500 twips would
        // give 20 - 4 = 16, and PgDn from row 1 would land on row 17. The result depends on the
        // twips ratio set in init.
        const int page = twips::height(w.main().gridFrame) / 225 - 4;

        press(body, "PgDn");
        QCOMPARE(body->currentRow(), 1 + page);
        QVERIFY(rowInView(w, body->currentRow()));
        // End goes to the last row and scrolls as far as the bar allows, so one PgUp from there
        // must land exactly a page above row 60.
        press(body, "End");
        QCOMPARE(body->currentRow(), 60);
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(rowInView(w, 60));
        press(body, "PgUp");
        QCOMPARE(body->currentRow(), 60 - page);
        QVERIFY(rowInView(w, 60 - page));
        press(body, "Home");
        QCOMPARE(bar->value(), bar->minimum());
        // The grid's own scroll position counts from 1, so the top is 1 whatever the bar's minimum
        // is.
        QCOMPARE(w.grid().verticalValue(), 1);
        // Step by step down the page: every row comes into view.
        for (int p = 2; p <= 30; ++p) {
            press(body, "Down");
            // Home left row 1 current, so p - 1 Downs reach row p. Checking after each step
            // catches a row that is briefly hidden behind the header or the bottom edge.
            QVERIFY2(rowInView(w, p), qPrintable(QString::number(p)));
        }
    }

    void ctrlASelectsEveryRow() {
        test::ResultsWindow w;
        w.addRows(4);
        GridBody* body = focusGrid(w);
        QVERIFY(body);
        Selection& selection = w.view().results().selection();
        // The second round shows that Ctrl+A does not toggle: the caption already offers to
        // deselect, yet all four rows stay selected.
        for (int round = 0; round < 2; ++round) {
            press(body, "c:A");
            QCOMPARE(selected(w.table()), QString("1,2,3,4"));
            QCOMPARE(selection.selectionAnchor(), 1);
            QCOMPARE(selection.selectAllCaption(), Selection::kDeselectAllCaption);
        }
        // While a scan runs, the keys select nothing.
        press(body, "Down");
        // Down has just narrowed the selection to row 2. If any of the three keys still worked
        // during the scan, the rows selected afterwards would differ from that.
        w.scanState().ScanRunning = true;
        press(body, "c:A Down Space");
        QCOMPARE(selected(w.table()), QString("2"));
    }

    // Delete sends the selection to the trash after the warning and its
    // question; Shift+Delete deletes it for good after its own question.
    void removalKeys_data() {
        // The warnings column holds how often the Recycle Bin dialog is expected: once for the
        // trash, not at all for deleting for good.
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("warnings");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("trashed");
        QTest::newRow("delete: to the trash")
            << "Delete" << 1 << "Are you sure you want to send these 2 items to the Recycle Bin?"
            << true;
        QTest::newRow("shift delete: for good")
            << "s:Delete" << 0 << "Are you sure you want to PERMANENTLY Delete these 2 items?"
            << false;
    }
    void removalKeys() {
        QFETCH(QString, key);
        QFETCH(int, warnings);
        QFETCH(QString, question);
        QFETCH(bool, trashed);
        QTemporaryDir dir;
        test::ResultsWindow w;
        listFiles(w, dir.path(), 5);
        GridBody* body = focusGrid(w);
        QVERIFY(body);
        // From row 1 two Downs reach row 3 and Shift+Down adds row 4, which are c.tmp and d.tmp.
        press(body, "Down Down s:Down");
        QCOMPARE(selected(w.table()), QString("3,4"));
        // Declared before the timer and so destroyed after it; the timer's handler writes to this
        // variable.
        int shown = 0;
        std::unique_ptr<QTimer> poll(acceptWarnings(shown));
        // The answer has to be waiting before the key is pressed, as the question comes up while
        // the key is handled.
        w.platform.messages->answers = {6};  // Yes
        press(body, key);
        // The removal can go on after the key press has returned, so the event loop is run until
        // it reports that it has ended.
        QTRY_VERIFY(!w.shell.removal().running());
        QCOMPARE(shown, warnings);
        // The list holds the one question and nothing else. The warning is a dialog of its own and
        // is counted in shown instead.
        QCOMPARE(w.platform.messages->texts(), QStringList{question});
        QCOMPARE(listedNames(w.table()), (QStringList{"a.tmp", "b.tmp", "e.tmp"}));
        const QString trash = qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files/";
        for (const QString name : {"c.tmp", "d.tmp"}) {
            QVERIFY(!QFile::exists(dir.path() + "/" + name));
            // The same place is checked both ways: a trashed file must be found there, and one
            // deleted for good must not.
            QCOMPARE(QFile::exists(trash + name), trashed);
        }
        QVERIFY(QFile::exists(dir.path() + "/e.tmp"));
    }

    // After a removal the keyboard goes on in the grid, on the row that now
    // stands where the first removed row stood, however the removal started.
    void focusReturnsToTheGridAfterARemoval_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("current");
        // Rows 3 and 4 of five go, the old row 5 moves up to 3, and the current row is 3.
        QTest::newRow("rows in the middle") << "Down Down s:Down"
                                            << "s:Delete" << 3;
        // Rows 4 and 5 go and three rows are left. Row 4, where the first removed row stood, no
        // longer exists, so the current row falls back to 3.
        QTest::newRow("the last rows: the new last row") << "End s:Up"
                                                         << "s:Delete" << 3;
        QTest::newRow("the first row") << "Space"
                                       << "s:Delete" << 1;
        QTest::newRow("the Delete button") << "Down Down"
                                           << "button" << 3;
        // Row 4 goes and the old row 5 takes its place, so 4 is also the last row now.
        QTest::newRow("the Edit menu from the Log tab") << "Down Down Down"
                                                        << "menu" << 4;
    }
    void focusReturnsToTheGridAfterARemoval() {
        QFETCH(QString, keys);
        QFETCH(QString, start);
        QFETCH(int, current);
        QTemporaryDir dir;
        test::ResultsWindow w;
        listFiles(w, dir.path(), 5);
        GridBody* body = focusGrid(w);
        QVERIFY(body);
        press(body, keys);
        w.platform.messages->answers = {6};  // Yes
        // Counted before the removal, while the selection still exists: "3,4" splits into 2 parts.
        // An empty string would also give 1 part, so the keys of each data row must select
        // something.
        const int removed = int(selected(w.table()).split(',').size());
        if (start == "button") {
            // The focus is moved off the grid first. Finding it on the body afterwards then shows
            // that the removal brought it back.
            w.main().deleteButton->setFocus(Qt::TabFocusReason);
            w.main().deleteButton->click();
        } else if (start == "menu") {
            // On the Log tab the grid is out of sight and cannot hold the focus, so the results
            // have to be shown again before the check below can pass.
            w.form.tabs->setCurrentIndex(MainWindow::Log);
            w.form.deleteAction->trigger();
        } else {
            press(body, start);
        }
        QTRY_VERIFY(!w.shell.removal().running());
        QCOMPARE(w.table().rowCount(), 5 - removed);
        QCOMPARE(QApplication::focusWidget(), body);
        QCOMPARE(body->currentRow(), current);
        // The frame must show even when a button or a menu started the removal, so that the user
        // can see where the keys now act.
        QVERIFY(body->showsFocusRectangle());
    }

    // Without a trash the Recycle Bin button is hidden for good, and Delete
    // falls back on nothing: no file goes for good by the trash's key.
    void deleteWithoutATrashRemovesNothing() {
        QTemporaryDir dir;
        test::ResultsWindow w;
        listFiles(w, dir.path(), 2);
        // Must follow listFiles, which shows this button.
        w.main().trashButton->hide();
        GridBody* body = focusGrid(w);
        QVERIFY(body);
        // Space selects row 1 first. With nothing selected, Delete would have had nothing to
        // remove and the test would prove little.
        press(body, "Space Delete");
        // No question may even be asked; the removal stops before that.
        QVERIFY(w.platform.messages->shown.isEmpty());
        QCOMPARE(w.table().rowCount(), 2);
        QVERIFY(QFile::exists(dir.path() + "/a.tmp"));
    }

    void menuKeysOpenTheEditMenuAtTheCurrentRow_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("menu key") << "Menu";
        QTest::newRow("shift f10") << "s:F10";
    }
    void menuKeysOpenTheEditMenuAtTheCurrentRow() {
        QFETCH(QString, key);
        test::ResultsWindow w;
        w.addRows(30);
        GridBody* body = focusGrid(w);
        QVERIFY(body);
        // As a scan that found rows leaves it.
        w.layout().setEditMenuEnabled(true);
        // End comes last and acts as a click, so row 30 alone is selected and the grid has
        // scrolled down to it. The menu must open there and not at the first row.
        press(body, "Down Space End");
        press(body, key);
        QMenu* menu = w.form.editMenu;
        QTRY_VERIFY(menu->isVisible());
        // The centre of the row's first cell in screen coordinates, worked out after the
        // scrolling, since cellRect is relative to the body.
        const QPoint row = body->mapToGlobal(body->cellRect(30, 1).center());
        QCOMPARE(menu->pos(), row);
        // Like a right-click, the menu leaves the selection as it was.
        QCOMPARE(selected(w.table()), QString("30"));
        // An open menu is a popup that grabs the input, so it is closed before the window goes.
        menu->hide();
    }
};

QTEST_MAIN(GridKeyboardTest)
#include "tst_gridkeyboard.moc"
