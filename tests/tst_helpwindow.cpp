// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

#include "core/platform/Platform.h"
#include "support/FakePlatform.h"
#include "ui/assist/HelpWindow.h"
#include "ui/forms/MainWindow.h"
#include "ui/shell/MainShell.h"

using namespace mv;

namespace {

// The help folder as the build ships it beside the program.
QString helpFolder() {
    // MORVANTIS_EXE must hold the path of the built program, since the pages are looked for
    // relative to it and not to the test binary.
    return QFileInfo(qEnvironmentVariable("MORVANTIS_EXE")).absolutePath() +
           QStringLiteral("/help");
}

QString shippedPage() {
    return helpFolder() + QStringLiteral("/index.html");
}

// The page and anchor the help window shows: "setup.html#context-5".
QString shown(const HelpWindow& help) {
    // A page opened without an anchor keeps the trailing "#", so a comparison with this string
    // checks the anchor as well as the page.
    const QUrl source = help.browser()->source();
    return QFileInfo(source.toLocalFile()).fileName() + QLatin1Char('#') + source.fragment();
}

// Filtered entries are hidden but stay in the list, so count() alone would not show what the
// filter did.
QStringList visibleEntries(const QListWidget* list) {
    QStringList entries;
    for (int row = 0; row < list->count(); ++row)
        if (!list->item(row)->isHidden())
            entries << list->item(row)->text();
    return entries;
}

}  // namespace

// Runs the help window on the shipped pages: their links, the menu items and help key that lead to
// them, the index filter, and the message shown when the folder is missing.
class HelpWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void everyLinkOfThePagesResolves() {
        static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
        const QList<HelpTopic> topics = readHelpTopics(helpFolder());
        QVERIFY(topics.size() >= 10);
        // The anchors of all pages are collected before any link is checked, because a page may
        // link to one that comes later in the list.
        QMap<QString, QStringList> anchors;
        for (const HelpTopic& topic : topics)
            anchors[topic.file] = topic.anchors;
        int links = 0;
        for (const HelpTopic& topic : topics) {
            QVERIFY2(!topic.title.isEmpty(), qPrintable(topic.file));
            QFile page(helpFolder() + QLatin1Char('/') + topic.file);
            QVERIFY(page.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(page.readAll());
            for (auto it = href.globalMatch(html); it.hasNext();) {
                const QUrl link(it.next().captured(1));
                // Only relative links pass, so a page cannot point out to the web.
                QVERIFY2(link.isRelative(), qPrintable(topic.file + ": " + link.toString()));
                // A link such as "#contents" has an empty path and means the page it stands on.
                const QString target = link.path().isEmpty() ? topic.file : link.path();
                // Must come before the lookup below: operator[] would add an empty entry for an
                // unknown page, and the failure would then be reported as a missing anchor.
                QVERIFY2(anchors.contains(target), qPrintable(topic.file + " -> " + target));
                if (link.hasFragment())
                    QVERIFY2(anchors[target].contains(link.fragment()),
                             qPrintable(topic.file + " -> " + link.toString()));
                ++links;
            }
        }
        // Without a lower bound the test would pass if the expression matched no links at all.
        QVERIFY(links > 20);
    }

    void everyHelpCommandOpensItsTopic() {
        test::FakePlatform platform;
        MainWindow form;
        // The platform takes ownership of the window below, so a reference is kept first; owned is
        // empty after the move.
        auto owned = std::make_unique<HelpWindow>(&form, shippedPage());
        HelpWindow& help = *owned;
        // The namespace is needed because the local variable platform hides the function of that
        // name.
        mv::platform().setHelp(std::move(owned));
        MainShell shell(form);
        shell.loadWindow({});

        const QList<QPair<QAction*, QString>> items{
            {form.helpContentsAction, "index.html#contents"},
            {form.kwikStartAction, "kwik-start.html#context-2"},
            {form.dataRecoveryAction, "data-recovery.html#context-9"},
            {form.techSupportAction, "support.html#context-8"},
            {form.disclaimerAction, "disclaimer.html#context-11"}};
        for (const auto& [item, topic] : items) {
            item->trigger();
            QCOMPARE(shown(help), topic);
            QVERIFY(help.window()->isVisible());
        }

        const QList<QPair<int, QString>> tabs{
            {MainWindow::MainScreen, "main-screen.html#context-4"},
            {MainWindow::FilePatterns, "file-patterns.html#context-3"},
            {MainWindow::Setup, "setup.html#context-5"},
            {MainWindow::Log, "log.html#context-6"}};
        for (const auto& [tab, topic] : tabs) {
            // The help key has one action for all tabs, and the topic it opens depends on which
            // tab is current.
            form.tabs->setCurrentIndex(tab);
            form.helpKey->trigger();
            QCOMPARE(shown(help), topic);
        }

        // Search: the index, its box empty and ready for typing.
        help.indexFilter()->setText(QStringLiteral("old text"));
        form.helpSearchAction->trigger();
        QVERIFY(help.indexFilter()->text().isEmpty());
        // focusWidget() gives the widget that holds the focus within its window, so the check does
        // not need the window to be the active one on the desktop.
        QCOMPARE(help.window()->focusWidget(), help.indexFilter());
    }

    void theIndexFiltersTitlesAndKeywords() {
        HelpWindow help(nullptr, shippedPage());
        help.showIndex();
        QListWidget* list = help.indexList();
        const int all = visibleEntries(list).size();
        QVERIFY(all > 50);

        // Typed in capitals, while the entries are compared without regard to case. Each entry
        // left must contain the word, and there must be fewer of them than before.
        QTest::keyClicks(help.indexFilter(), QStringLiteral("RESTORE"));
        const QStringList restore = visibleEntries(list);
        QVERIFY(!restore.isEmpty() && restore.size() < all);
        for (const QString& entry : restore)
            QVERIFY2(entry.contains(QStringLiteral("restore"), Qt::CaseInsensitive),
                     qPrintable(entry));
        // A keyword entry carries the title of its topic in brackets, unlike a title entry, which
        // stands alone.
        QVERIFY(restore.contains(QStringLiteral("restore (The Trash and Restoring Files)")));

        // A title matches too, and Enter opens the first entry left.
        help.indexFilter()->setText(QStringLiteral("restricted ext"));
        QVERIFY(visibleEntries(list).contains(QStringLiteral("Advanced: Restricted Extensions")));
        QTest::keyClick(help.indexFilter(), Qt::Key_Return);
        QCOMPARE(shown(help), QStringLiteral("advanced.html#advanced"));

        help.indexFilter()->setText(QStringLiteral("no such word"));
        QVERIFY(visibleEntries(list).isEmpty());
    }

    void aMissingHelpFolderIsSaidInTheWindow() {
        HelpWindow help(nullptr, QStringLiteral("/nonexistent/help/index.html"));
        // The context number is a valid one, opened by the main tab above, so only the missing
        // folder can cause the message.
        help.showContext(4);
        QVERIFY(help.browser()->toPlainText().contains(QStringLiteral("was not found")));
    }
};

QTEST_MAIN(HelpWindowTest)
#include "tst_helpwindow.moc"
