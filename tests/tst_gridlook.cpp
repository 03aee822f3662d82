// SPDX-License-Identifier: GPL-3.0-or-later

#include <QHelpEvent>
#include <QPalette>
#include <QTest>
#include <QToolTip>

#include "support/ResultRows.h"
#include "support/ResultsWindow.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/Twips.h"
#include "ui/results/GridBody.h"
#include "ui/results/GridColours.h"
#include "ui/results/ResultsView.h"

using namespace mv;

namespace {

// Checks that the result grid stays readable under light and dark palettes and that a cut text can
// be read whole in a tooltip. One data-driven test asks the gridcolours functions directly for
// colours and contrast. The others build a ResultsWindow, add rows and look at the real widgets,
// either by grabbing them to an image and reading pixels or by sending the body a help event. The
// palettes are built by hand, so the expected colours do not depend on the desktop's theme.
QPalette palette(QColor base, QColor text, QColor highlight, QColor highlightedText) {
    QPalette p;
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, highlightedText);
    p.setColor(QPalette::Window, base);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Button, base);
    p.setColor(QPalette::ButtonText, text);
    return p;
}

QPalette darkPalette() {
    return palette(QColor(0x2a, 0x2a, 0x2a), Qt::white, QColor(0x2a, 0x82, 0xda), Qt::white);
}

// The colour in rect that stands out most from background: a text's ink.
QColor ink(const QImage& image, const QRect& rect, const QColor& background) {
    // The search starts at the background itself, so a rect with no text returns the background
    // and fails the caller's contrast check instead of passing unnoticed.
    QColor best = background;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (gridcolours::contrastRatio(c, background) >
                gridcolours::contrastRatio(best, background))
                best = c;
        }
    }
    return best;
}

// Sends the help event straight to the body, so no test has to hover and wait for the tooltip
// delay. sendEvent returns after delivery, which is why the event can live on the stack.
void showTipAt(GridBody* body, QPoint point) {
    QHelpEvent event(QEvent::ToolTip, point, body->mapToGlobal(point));
    QCoreApplication::sendEvent(body, &event);
}

}  // namespace

// The grid's colours in light and dark palettes, and the tooltips of cut texts.
class GridLookTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { twips::overridePerPixel(15); }

    void coloursStayReadable_data() {
        QTest::addColumn<QPalette>("colours");
        QTest::addColumn<QColor>("bar");
        QTest::addColumn<QColor>("barText");
        QTest::addColumn<QColor>("rowText");
        const QColor cyan(0, 255, 255);
        QTest::newRow("light: the cyan bar with dark text")
            << palette(Qt::white, Qt::black, QColor(0x30, 0x8c, 0xc6), Qt::white) << cyan
            << QColor(Qt::black) << QColor(Qt::black);
        // White on this blue has a contrast of about 4.0, under the 4.5 asked below, while black
        // reaches about 5.3: the bar keeps its colour and its text turns black.
        QTest::newRow("dark: the highlight, light text too faint on it")
            << darkPalette() << QColor(0x2a, 0x82, 0xda) << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("dark: a deep highlight keeps its own text")
            << palette(Qt::black, QColor(0xee, 0xee, 0xee), QColor(0x1d, 0x3f, 0x71), Qt::white)
            << QColor(0x1d, 0x3f, 0x71) << QColor(Qt::white) << QColor(0xee, 0xee, 0xee);
        // The palette's own text has a contrast of only about 1.6 on white, so the rows are
        // expected to fall back to black.
        QTest::newRow("light base with faint text")
            << palette(Qt::white, QColor(0xcc, 0xcc, 0xcc), Qt::blue, Qt::white) << cyan
            << QColor(Qt::black) << QColor(Qt::black);
    }
    void coloursStayReadable() {
        QFETCH(QPalette, colours);
        QFETCH(QColor, bar);
        QFETCH(QColor, barText);
        QFETCH(QColor, rowText);
        QCOMPARE(gridcolours::selectionBar(colours), bar);
        QCOMPARE(gridcolours::barText(colours), barText);
        QCOMPARE(gridcolours::rowText(colours), rowText);
        // The expected colours were just compared with the real ones, so these two checks hold for
        // both, and a badly chosen data row fails as well.
        QVERIFY(gridcolours::contrastRatio(barText, bar) >= 4.5);
        QVERIFY(gridcolours::contrastRatio(rowText, colours.color(QPalette::Base)) >= 4.5);
    }

    void darkPaletteGridIsReadable() {
        test::ResultsWindow w;
        w.form.setPalette(darkPalette());
        w.addRows({test::rowValues("selected-name.tmp"), test::rowValues("plain-name.tmp")});
        w.clickRow(1);
        GridBody* body = w.grid().body();
        const QImage image = body->grab().toImage();
        const QColor bar(0x2a, 0x82, 0xda);
        const QColor base(0x2a, 0x2a, 0x2a);
        // One pixel is cut from each side so that the cell's edges do not count as ink or
        // background.
        const QRect selected = body->cellRect(1, 1).adjusted(1, 1, -1, -1);
        const QRect plain = body->cellRect(2, 1).adjusted(1, 1, -1, -1);
        // The names are short, so the right end of the cell at mid height holds no text and shows
        // the bare background.
        QCOMPARE(image.pixelColor(selected.right(), selected.center().y()), bar);
        QCOMPARE(image.pixelColor(plain.right(), plain.center().y()), base);
        QVERIFY(gridcolours::contrastRatio(ink(image, selected, bar), bar) >= 4.5);
        QVERIFY(gridcolours::contrastRatio(ink(image, plain, base), base) >= 4.5);
        // The strip around the columns is the palette's too, not white.
        const QImage strip = w.grid().strip()->grab().toImage();
        QCOMPARE(strip.pixelColor(strip.width() - 1, strip.height() - 1), base);
    }

    void cutTextsShowWholeInATooltip() {
        test::ResultsWindow w;
        RowValues row = test::rowValues("short.tmp");
        row.location = QStringLiteral("/home/someone/projects/a directory with a long name/build");
        w.addRows({row});
        GridBody* body = w.grid().body();

        // Column 4 holds the long location, the only text here meant to be cut.
        showTipAt(body, body->cellRect(1, 4).center());
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), row.location);

        // Texts that fit need no tip.
        for (int column : {1, 2, 5}) {
            // The first pass starts with the tip of column 4 still showing, so the grid must take
            // it away, not just refrain from opening one. Hiding may lag behind the event, hence
            // the retry.
            showTipAt(body, body->cellRect(1, column).center());
            QTRY_VERIFY(!QToolTip::isVisible());
        }
    }
};

QTEST_MAIN(GridLookTest)
#include "tst_gridlook.moc"
