// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/shell/AppSettings.h"
#include "core/shell/ConfigFile.h"
#include "core/shell/SettingsModel.h"
#include "support/FakePlatform.h"
#include "ui/assist/WelcomeScreen.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/Twips.h"
#include "ui/forms/WelcomeWindow.h"
#include "ui/shell/MainShell.h"

using namespace mv;

namespace {

// Checks the window of start-up tips: the wording and order of the tips, its placing on the
// screen, its check box, and how it opens from the menu or with the program. The tests of the
// window itself build a WelcomeScreen on a bare QWidget and a SettingsModel, then read its
// controls through window(), which is null once the window has closed. The start-up test runs the
// whole shell instead. For that, writeConfig puts the setting into a config file in the fake
// program directory, which has to happen before the shell loads its window.
void writeConfig(const test::FakePlatform& platform, bool hideWelcome) {
    QStringList lines = freshConfigLines();
    lines.replaceInStrings(QStringLiteral("WelcomeScreen = False"),
                           hideWelcome ? QStringLiteral("WelcomeScreen = True")
                                       : QStringLiteral("WelcomeScreen = False"));
    QFile file(platform.pathInProgramDir(QStringLiteral("mrvnts.cfg")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
}

}  // namespace

class WelcomeTest : public QObject {
    Q_OBJECT

  private slots:
    // Tips are numbered 0 to 17, and 18, one past the last, must give an empty string. The checks
    // pin single characters: tip 16 has one curly apostrophe (U+2019), tip 6 keeps straight
    // quotes, and tips 14 and 17 keep their trailing space.
    void theTipsAsWritten() {
        QCOMPARE(welcomeTip(16).count(QChar(0x2019)), 1);
        QVERIFY(welcomeTip(16).contains(QStringLiteral("Morvantis\u2019s setup")));
        QVERIFY(welcomeTip(6).contains(QStringLiteral("in \"File Patterns\" screen")));
        QVERIFY(welcomeTip(14).endsWith(QStringLiteral("Jaz drives. ")));
        QVERIFY(welcomeTip(17).endsWith(QStringLiteral("reverse order. ")));
        QVERIFY(welcomeTip(0).startsWith(QStringLiteral("You can use Morvantis to view data")));
        QVERIFY(welcomeTip(18).isEmpty());
    }

    void nextTipCyclesThroughAllEighteen() {
        QWidget owner;
        SettingsModel settings;
        WelcomeScreen welcome(&owner, settings);
        welcome.show();
        WelcomeWindow* window = welcome.window();
        QVERIFY(window);
        const QString first = window->tipText->text();
        QSet<QString> seen{first};
        // The starting tip already counts as seen, so 17 clicks must bring 17 further tips, none
        // equal to the first. The eighteenth click, after the loop, closes the circle.
        for (int i = 1; i < kWelcomeTips; ++i) {
            window->nextTipButton->click();
            seen.insert(window->tipText->text());
            QVERIFY(window->tipText->text() != first);
        }
        QCOMPARE(seen.size(), kWelcomeTips);
        window->nextTipButton->click();
        QCOMPARE(window->tipText->text(), first);
    }

    void theFirstTipIsNeverTheLast() {
        QSet<int> firsts;
        // Seeds stand in for chance, so the result is repeatable. With tips 0 to 17, a first tip
        // may be 0 to 16, and the set size of 17 proves that each of those is reached by some
        // seed.
        for (quint32 seed = 0; seed < 20000; ++seed) {
            const int tip = firstWelcomeTip(seed);
            QVERIFY2(tip >= 0 && tip <= 16, qPrintable(QString::number(tip)));
            firsts.insert(tip);
        }
        QCOMPARE(firsts.size(), 17);
    }

    void theWindowAsLoaded() {
        QWidget owner;
        SettingsModel settings;
        WelcomeScreen welcome(&owner, settings);
        welcome.show();
        WelcomeWindow* w = welcome.window();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->windowTitle(), QStringLiteral("Welcome"));
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(w->size(), QSize(twips::toPixels(6840), twips::toPixels(3330)));
        QCOMPARE(w->welcomeTo->text(), QStringLiteral("Welcome to"));
        // The program name follows the "Welcome to" label with a gap of 105 twips, so its place
        // depends on the label's width.
        QCOMPARE(twips::left(w->programName),
                 twips::left(w->welcomeTo) + twips::width(w->welcomeTo) + 105);
        QCOMPARE(w->focusWidget(), w->closeButton);
        QCOMPARE(w->pos().x(), twips::toPixels(twips::screenWidth() / 2 - twips::width(w) / 2));

        // While it is open it takes the focus back from the program's other windows.
        owner.show();
        owner.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), w);

        // "&Close" unloads it; showing it again loads it afresh.
        w->closeButton->click();
        // Closing may finish only in the event loop, hence the retry. From here on the window is
        // fetched anew from welcome.window(), because w points to the one that was unloaded.
        QTRY_VERIFY(!welcome.window());
        welcome.show();
        QVERIFY(welcome.window());
        QVERIFY(welcome.window()->isVisible());
    }

    void theCheckBoxIsTheHideSetting() {
        QWidget owner;
        SettingsModel settings;
        // Both are references into the model, so they show the effect of each click without being
        // read again.
        const AppSettings& process = settings.values();
        SettingsFlags& flags = settings.flags();
        WelcomeScreen welcome(&owner, settings);
        welcome.show();
        welcome.window()->hideBox->click();
        QVERIFY(process.WelcomeScreen);
        QVERIFY(flags.SettingsChanged);
        // Cleared so that the second click has to raise the flag itself.
        flags.SettingsChanged = false;
        welcome.window()->hideBox->click();
        QVERIFY(!process.WelcomeScreen);
        QVERIFY(flags.SettingsChanged);
    }

    void theHelpMenuItemKeepsTheChangedFlag_data() {
        QTest::addColumn<bool>("hide");
        QTest::addColumn<bool>("changedBefore");
        QTest::newRow("hide, unsaved") << true << true;
        QTest::newRow("hide, saved") << true << false;
        QTest::newRow("show, unsaved") << false << true;
        QTest::newRow("show, saved") << false << false;
    }

    void theHelpMenuItemKeepsTheChangedFlag() {
        QFETCH(bool, hide);
        QFETCH(bool, changedBefore);
        QWidget owner;
        SettingsModel settings;
        SettingsFlags& flags = settings.flags();
        WelcomeScreen welcome(&owner, settings);
        settings.setWelcomeScreen(hide);
        // Set after setWelcomeScreen, so that the row's value stands whatever the setter does to
        // the flag. Filling the check box on opening must not count as a change by the user.
        flags.SettingsChanged = changedBefore;
        welcome.showFromMenu();
        QVERIFY(welcome.window()->isVisible());
        QCOMPARE(welcome.window()->hideBox->isChecked(), hide);
        QCOMPARE(flags.SettingsChanged, changedBefore);
    }

    void startUpClosesOrKeepsTheWindow_data() {
        QTest::addColumn<bool>("hide");
        QTest::newRow("hidden once running") << true;
        QTest::newRow("kept") << false;
    }

    void startUpClosesOrKeepsTheWindow() {
        QFETCH(bool, hide);
        test::FakePlatform platform;
        writeConfig(platform, hide);
        MainWindow form;
        MainShell shell(form);
        shell.loadWindow({});
        QVERIFY(form.isVisible());
        // With the setting on, the window goes away only once events run, so the test waits for
        // it. In both cases start-up must leave the settings unchanged.
        if (hide) {
            QTRY_VERIFY(!shell.welcome().window());
        } else {
            WelcomeWindow* w = shell.welcome().window();
            QVERIFY(w && w->isVisible());
            QVERIFY(!w->hideBox->isChecked());
            QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        }
        QVERIFY(!shell.settings().flags().SettingsChanged);
    }
};

QTEST_MAIN(WelcomeTest)
#include "tst_welcome.moc"
