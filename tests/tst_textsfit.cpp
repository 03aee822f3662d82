// SPDX-License-Identifier: GPL-3.0-or-later

// Every text the program shows in a fixed twips box must be whole with the
// fonts it asks for, at 96 DPI and on a 192 DPI screen (where Qt scales the
// whole window by two, so fonts and control chrome grow with the twips).

#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "core/removal/RemovalTexts.h"
#include "core/scan/FileRecord.h"
#include "support/ResultRows.h"
#include "support/ResultsWindow.h"
#include "ui/forms/FileRestrictionsDialog.h"
#include "ui/forms/RecycleBinDialog.h"
#include "ui/forms/Twips.h"
#include "ui/results/GridBody.h"
#include "ui/results/ResultsGrid.h"

using namespace mv;

namespace {

// A font as it is rendered on a screen of this DPI.
QFontMetrics metricsAt(const QFont& font, int dpi) {
    QFont scaled(font);
    scaled.setPixelSize(qRound(font.pointSizeF() * dpi / 72.0));
    return QFontMetrics(scaled);
}

int pixelsAt(int twipsValue, int dpi) {
    return twipsValue * dpi / 1440;
}

// A style metric of the 96 DPI style, scaled like the rest of the window.
int chromeAt(const QWidget* widget, QStyle::PixelMetric metric, int dpi) {
    return widget->style()->pixelMetric(metric, nullptr, widget) * dpi / 96;
}

QString withoutMnemonic(QString caption) {
    return caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QStringLiteral("\x01"), QStringLiteral("&"));
}

// The first fault of one control's caption at this DPI, or an empty text.
QString captionFault(const QWidget* w, int dpi) {
    const QRect box = twips::geometry(w);
    const int width = pixelsAt(box.width(), dpi);
    const int height = pixelsAt(box.height(), dpi);
    auto tooWide = [&](const QString& text, int needed) {
        return QStringLiteral("%1 \"%2\": %3 px needed, %4 px wide")
            .arg(w->objectName(), text)
            .arg(needed)
            .arg(width);
    };
    if (auto* button = qobject_cast<const QPushButton*>(w)) {
        const QString text = withoutMnemonic(button->text());
        const int needed = metricsAt(button->font(), dpi).horizontalAdvance(text) +
                           chromeAt(w, QStyle::PM_ButtonMargin, dpi) +
                           2 * chromeAt(w, QStyle::PM_DefaultFrameWidth, dpi);
        return needed > width ? tooWide(text, needed) : QString();
    }
    if (auto* check = qobject_cast<const QCheckBox*>(w)) {
        const QString text = withoutMnemonic(check->text());
        const int needed = metricsAt(check->font(), dpi).horizontalAdvance(text) +
                           chromeAt(w, QStyle::PM_IndicatorWidth, dpi) +
                           chromeAt(w, QStyle::PM_CheckBoxLabelSpacing, dpi);
        return needed > width ? tooWide(text, needed) : QString();
    }
    if (auto* frame = qobject_cast<const QGroupBox*>(w)) {
        const QString text = withoutMnemonic(frame->title());
        const int needed = metricsAt(frame->font(), dpi).horizontalAdvance(text) +
                           2 * chromeAt(w, QStyle::PM_DefaultFrameWidth, dpi);
        return needed > width ? tooWide(text, needed) : QString();
    }
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        const QString text = withoutMnemonic(label->text());
        if (text.isEmpty())
            return {};
        const QFontMetrics metrics = metricsAt(label->font(), dpi);
        if (!label->wordWrap()) {
            const int needed = metrics.horizontalAdvance(text);
            return needed > width ? tooWide(text, needed) : QString();
        }
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, width, 100000),
                                                   Qt::TextWordWrap | label->alignment(), text);
        if (wrapped.width() > width || wrapped.height() > height)
            return QStringLiteral("%1: the text needs %2 x %3 px, the label is %4 x %5 px")
                .arg(w->objectName())
                .arg(wrapped.width())
                .arg(wrapped.height())
                .arg(width)
                .arg(height);
        return {};
    }
    return {};
}

// Every captioned control of a window that is not hidden by itself (those on
// tab pages not in front included); in a fixed-size dialog also each control
// that reaches past its parent.
QStringList captionFaults(const QWidget* dialog, int dpi, bool fixedSize) {
    QStringList faults;
    const auto controls = dialog->findChildren<QWidget*>();
    for (const QWidget* w : controls) {
        if (w->isHidden() || w->objectName().isEmpty() || w->objectName().startsWith("qt_"))
            continue;
        if (const QString fault = captionFault(w, dpi); !fault.isEmpty())
            faults << fault;
        if (!fixedSize)
            continue;
        const QRect box = twips::geometry(w);
        const QWidget* parent = w->parentWidget();
        const QSize room = parent == dialog ? QSize(twips::fromPixels(dialog->width()),
                                                    twips::fromPixels(dialog->height()))
                                            : twips::geometry(parent).size();
        if (box.right() >= room.width() || box.bottom() >= room.height())
            faults << QStringLiteral("%1 reaches past its container").arg(w->objectName());
    }
    return faults;
}

// The width of a cell text up to its last visible character. A right-aligned
// text's leading blanks may fall off the cell's left edge, as the trailing
// blanks of the others fall off its right edge.
int visibleWidth(const QFontMetrics& metrics, const QString& text, bool rightAligned) {
    qsizetype first = 0;
    qsizetype end = text.size();
    if (rightAligned) {
        while (first < end && text[first].isSpace())
            ++first;
    } else {
        while (end > first && text[end - 1].isSpace())
            --end;
    }
    return metrics.horizontalAdvance(text.mid(first, end - first));
}

void requireLiberation(const QFont& font) {
    const QString family = QFontInfo(font).family();
    if (!family.startsWith(QStringLiteral("Liberation")))
        QFAIL(qPrintable(QStringLiteral("the program's fonts are missing (%1 is used instead); "
                                        "install fonts-liberation2")
                             .arg(family)));
}

}  // namespace

class TextsFitTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { twips::overridePerPixel(15); }

    void gridCellsHoldTheirWidestTexts_data() {
        QTest::addColumn<int>("dpi");
        QTest::newRow("96 DPI") << 96;
        QTest::newRow("192 DPI") << 192;
    }

    void gridCellsHoldTheirWidestTexts() {
        QFETCH(int, dpi);
        test::pinUsLocale();
        test::ResultsWindow w;
        // A 13-digit size in bytes (a file of some terabytes), the widest date
        // and time of day, and every attribute word a file can carry here.
        RowValues row = test::rowValues(QStringLiteral("widest"));
        row.sizeBytes = 9'999'999'999'999;
        row.allocatedBytes = row.sizeBytes;
        row.date = QDate(2026, 12, 31);
        row.time = QTime(12, 59, 59);
        row.attributeText = ParseAttributes(Attr::ReadOnly | Attr::Hidden);
        w.addRows({row});
        QCOMPARE(w.table().plainText(1, Column::Date), QStringLiteral("12/31/26"));
        QCOMPARE(w.table().plainText(1, Column::Time), QStringLiteral("12:59:59 PM"));

        const GridBody* body = w.grid().body();
        requireLiberation(body->fontOf(Column::FileSize));
        requireLiberation(body->fontOf(Column::Time));
        for (Column cell :
             {Column::FileSize, Column::Allocated, Column::Date, Column::Time, Column::Attribute}) {
            const QString& text = w.table().text(1, cell);
            const QFontMetrics metrics = metricsAt(body->fontOf(cell), dpi);
            const bool right = cell == Column::FileSize || cell == Column::Allocated;
            const int needed = visibleWidth(metrics, text, right);
            const int width = pixelsAt(body->cellWidth(cell), dpi);
            QVERIFY2(needed <= width, qPrintable(QStringLiteral("\"%1\": %2 px needed, %3 px wide")
                                                     .arg(text)
                                                     .arg(needed)
                                                     .arg(width)));
        }
    }

    void dialogCaptionsAreWhole_data() {
        QTest::addColumn<int>("dpi");
        QTest::newRow("96 DPI") << 96;
        QTest::newRow("192 DPI") << 192;
    }

    void dialogCaptionsAreWhole() {
        QFETCH(int, dpi);
        RecycleBinDialog trash;
        trash.messageText->setText(recycleBinWarningText());
        FileRestrictionsDialog restrictions;
        for (const QDialog* dialog : std::initializer_list<const QDialog*>{&trash, &restrictions}) {
            requireLiberation(dialog->font());
            const QStringList faults = captionFaults(dialog, dpi, true);
            QVERIFY2(faults.isEmpty(), qPrintable(dialog->objectName() + QStringLiteral(": ") +
                                                  faults.join(QStringLiteral("; "))));
        }
    }

    void mainWindowCaptionsAreWhole_data() { dialogCaptionsAreWhole_data(); }

    void mainWindowCaptionsAreWhole() {
        QFETCH(int, dpi);
        test::ResultsWindow w;
        requireLiberation(w.form.font());
        const QStringList faults = captionFaults(&w.form, dpi, false);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // The checks above measure nothing when they find no control: a caption
    // that is too long for its box must be caught.
    void aCutCaptionIsFound() {
        RecycleBinDialog dialog;
        dialog.dontShowAgainBox->setText(
            QStringLiteral("Do not show this message again, ever, anywhere."));
        dialog.messageText->setText(recycleBinWarningText().repeated(2));
        const QStringList faults = captionFaults(&dialog, 96, true);
        QCOMPARE(faults.size(), 2);
        QVERIFY(faults[0].startsWith(QStringLiteral("Label1")) ||
                faults[1].startsWith(QStringLiteral("Label1")));
    }
};

QTEST_MAIN(TextsFitTest)
#include "tst_textsfit.moc"
