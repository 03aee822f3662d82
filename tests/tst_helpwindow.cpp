#include <QFileInfo>
#include <QTextBrowser>
#include <QtTest>

#include "assist/HelpWindow.h"

using namespace mv;

class HelpWindowTest : public QObject {
    Q_OBJECT

    // The page as the build ships it beside the program.
    static QString shippedPage() {
        return QFileInfo(qEnvironmentVariable("MORVANTIS_EXE")).absolutePath() +
               QStringLiteral("/help/index.html");
    }

  private slots:
    void pageHoldsEveryContextTheProgramOpens() {
        QFile page(shippedPage());
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(shippedPage()));
        const QByteArray html = page.readAll();
        for (const char* anchor :
             {"contents", "index", "context-0", "context-1", "context-2", "context-3", "context-4",
              "context-5", "context-6", "context-8", "context-9", "context-11"})
            QVERIFY2(html.contains(QByteArray("name=\"") + anchor + "\""), anchor);
    }

    void opensTheTopicOfAContext() {
        QWidget owner;
        HelpWindow help(&owner, shippedPage());
        QVERIFY(!help.browser());
        help.showContext(5);
        QTextBrowser* browser = help.browser();
        QVERIFY(browser);
        QVERIFY(browser->isVisible());
        QCOMPARE(browser->source().fragment(), QStringLiteral("context-5"));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Date/Time Checking")));
        help.showContents();
        QCOMPARE(help.browser(), browser);  // one window, reused
        QCOMPARE(browser->source().fragment(), QStringLiteral("contents"));
        help.showIndex();
        QCOMPARE(browser->source().fragment(), QStringLiteral("index"));
    }

    void aMissingPageIsSaidInTheWindow() {
        HelpWindow help(nullptr, QStringLiteral("/nonexistent/help/index.html"));
        help.showContext(4);
        QVERIFY(help.browser()->toPlainText().contains(QStringLiteral("was not found")));
    }
};

QTEST_MAIN(HelpWindowTest)
#include "tst_helpwindow.moc"
