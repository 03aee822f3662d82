// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "support/FakePlatform.h"
#include "ui/assist/AboutBox.h"
#include "ui/forms/AboutWindow.h"
#include "ui/forms/CreditsWindow.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/Twips.h"
#include "ui/shell/MainShell.h"

using namespace mv;

namespace {

// Runs check on the modal box that comes up next, then closes it.
template <class Box>
void whenShown(std::function<void(Box&)> check, bool* seen) {
    // The timer fires once an event loop runs, which is the one the modal box starts. The call
    // must therefore come before the step that opens the box, and seen must live until the timer
    // has fired.
    QTimer::singleShot(0, [check, seen] {
        auto* box = qobject_cast<Box*>(QApplication::activeModalWidget());
        // With no modal box, or one of another type, seen stays false and the caller's QVERIFY
        // reports it.
        if (!box)
            return;
        *seen = true;
        check(*box);
        // Closing the box ends its modal loop, so the click or trigger that opened it returns to
        // the test.
        box->accept();
    });
}

}  // namespace

// Checks the texts, size, position and modality of the About and Credits windows. Two tests fill
// the About window directly from a given directory and file name; the others open a box through a
// button or the menu and inspect it with whenShown while it is up.
class AboutBoxTest : public QObject {
    Q_OBJECT

  private slots:
    void theVersionOfTheProgramFile() {
        // The environment variable has to name the built program file, since the version expected
        // below is looked for in the file given here.
        const QFileInfo program(qEnvironmentVariable("MORVANTIS_EXE"));
        AboutWindow box;
        fillAboutWindow(box, program.absolutePath(), program.fileName());
        QCOMPARE(box.productLines->text(),
                 QStringLiteral(" Published and Distributed by\n Morvantis Developers\n\n"
                                "Morvantis\n\n Version 2.50.0.0 for Linux\n\n"
                                "Copyright \u00A9 1995-1997 by\nMorvantis Developers"));
        QCOMPARE(box.windowTitle(), QStringLiteral("About Morvantis"));
        QCOMPARE(box.size(), QSize(twips::toPixels(5055), twips::toPixels(2280)));
        // The centre is worked out in twips and converted to pixels last, so the expected value is
        // rounded in the same steps as written here.
        QCOMPARE(box.pos(),
                 QPoint(twips::toPixels(twips::screenWidth() / 2 - twips::width(&box) / 2),
                        twips::toPixels(twips::screenHeight() / 2 - twips::height(&box) / 2)));
    }

    // The version part is empty here, which leaves the two spaces between "Version" and "for" in
    // the expected line.
    void aFileWithoutVersionShowsTheSuffixAlone() {
        QTemporaryDir dir;
        QFile plain(dir.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("no version here");
        plain.close();
        AboutWindow box;
        fillAboutWindow(box, dir.path(), QStringLiteral("plain"));
        QVERIFY(box.productLines->text().contains(QStringLiteral("\n Version  for Linux\n")));
    }

    void creditsFromTheAboutBox() {
        AboutWindow about;
        // Empty names are enough, as this test looks at the buttons and the Credits window and not
        // at the version.
        fillAboutWindow(about, QString(), QString());
        about.show();
        bool seen = false;
        whenShown<CreditsWindow>(
            [](CreditsWindow& credits) {
                QCOMPARE(credits.windowTitle(), QStringLiteral("Credits"));
                QVERIFY(credits.isModal());
                QCOMPARE(credits.productLines->text(),
                         QStringLiteral("Morvantis\nby Morvantis Developers\n"
                                        "Copyright \u00A9 1995-1997\n"));
                QCOMPARE(credits.teamLines->text(),
                         QStringLiteral("Development Team\n\nScan engine\nInterface\nPlatform"));
            },
            &seen);
        // The click returns after the Credits window has been closed by whenShown, so seen can be
        // checked straight away.
        about.creditsButton->click();
        QVERIFY(seen);
        about.okButton->click();
        QVERIFY(!about.isVisible());
    }

    void theHelpMenuOpensItModally() {
        // Declared first, so the fake services are installed before the window and shell are built
        // and outlast both.
        test::FakePlatform platform;
        MainWindow form;
        MainShell shell(form);
        bool seen = false;
        whenShown<AboutWindow>(
            [](AboutWindow& box) {
                QVERIFY(box.isModal());
                QVERIFY(box.productLines->text().contains(
                    QStringLiteral(" Version 2.50.0.0 for Linux")));
            },
            &seen);
        // The action is triggered without loadWindow: constructing the shell is enough to connect
        // it to the About window.
        form.aboutAction->trigger();
        QVERIFY(seen);
    }
};

QTEST_MAIN(AboutBoxTest)
#include "tst_aboutbox.moc"
