// SPDX-License-Identifier: GPL-3.0-or-later

// Makes the screenshots in docs/screenshots: main-screen.png, the real main
// window after a real Express Scan of two temporary directories filled with
// old leftovers (a sparse disk image among them), with two rows selected; and
// the trash warning and File Restrictions dialogs as the program shows them;
// the welcome window as start-up shows it, the About box and the help window.
// With "keyboard" after the directory, main-screen-keyboard.png: rows selected
// with the keyboard, its focus shown; with "dark", main-screen-dark.png: the
// Fusion style with a dark palette.
// Built and run under Xvfb by docs/screenshots/make.sh.
#include <sys/stat.h>
#include <utime.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "core/platform/Platform.h"
#include "core/removal/RemovalTexts.h"
#include "core/results/Results.h"
#include "core/shell/SettingsModel.h"
#include "ui/assist/AboutBox.h"
#include "ui/assist/HelpWindow.h"
#include "ui/assist/WelcomeScreen.h"
#include "ui/editors/FileRestrictionsEditor.h"
#include "ui/forms/AboutWindow.h"
#include "ui/forms/FileRestrictionsDialog.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/RecycleBinDialog.h"
#include "ui/platform/QtMessageService.h"
#include "ui/results/GridBody.h"
#include "ui/results/ResultsView.h"
#include "ui/scan/ScanRun.h"
#include "ui/shell/MainShell.h"
#include "ui/shell/Startup.h"

using namespace mv;

namespace {

struct TreeFile {
    const char* path;
    int kilobytes;
    int daysOld;
};

const TreeFile kTree[] = {
    {"tmp/~WRL0001.tmp", 412, 40},      {"tmp/~DF1A.tmp", 96, 12},
    {"tmp/build-cache.tmp", 1890, 3},   {"tmp/session.~1", 7, 90},
    {"tmp/report.doc.~bak", 256, 25},   {"tmp/setup.e$$", 640, 70},
    {"tmp/notes.txt.~1~", 3, 5},        {"tmp/thumbs.tmp", 1204, 1},
    {"tmp/keep-me.txt", 5, 9},          {"var/tmp/install_log.tmp", 33, 200},
    {"var/tmp/fsck0001.chk", 8, 400},   {"var/tmp/core._dd", 58, 15},
    {"var/tmp/old budget.tmp", 19, 33}, {"var/tmp/outbox.fts", 120, 60},
    {"var/tmp/history.~tmp", 2, 8},     {"var/tmp/CONFIG.TMP", 1, 30},
    {"var/tmp/driver.sys.tmp", 40, 30}, {"var/tmp/.~lock.budget.tmp", 1, 33},
};

void makeTree(const QString& root) {
    const time_t now = time(nullptr);
    for (const TreeFile& file : kTree) {
        const QString path = root + QLatin1Char('/') + QString::fromUtf8(file.path);
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            continue;
        out.write(QByteArray(file.kilobytes * 1000, 'x'));
        out.close();
        const time_t written = now - time_t(file.daysOld) * 86400 - 3600 * (file.kilobytes % 11);
        const utimbuf times{written, written};
        utime(QFile::encodeName(path).constData(), &times);
    }
    // A hidden lock file that its program left read-only: the widest
    // attribute text.
    QFile::setPermissions(root + QStringLiteral("/var/tmp/.~lock.budget.tmp"),
                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // A 6 GB disk image left behind, sparse, so it takes no room: the widest
    // size the grid shows here.
    QFile image(root + QStringLiteral("/var/tmp/vm-disk.tmp"));
    if (image.open(QIODevice::WriteOnly) && image.resize(qint64(6) << 30)) {
        image.close();
        const time_t written = now - 20 * 86400;
        const utimbuf times{written, written};
        utime(QFile::encodeName(image.fileName()).constData(), &times);
    }
}

bool save(QWidget* window, const QString& dir, const char* name) {
    return window->grab().save(dir + QLatin1Char('/') + QLatin1String(name));
}

// A dark palette as desktop themes give it.
QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    p.setColor(QPalette::AlternateBase, QColor(0x42, 0x42, 0x42));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ToolTipText, Qt::white);
    return p;
}

void pressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
}

// Tabs into the grid of the active window (its first row becomes current),
// goes Down to row 2 and Shift+Down twice: rows 2 to 4.
void selectWithKeys(MainWindow& form, GridBody* grid) {
    form.activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (!form.isActiveWindow() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    grid->setFocus(Qt::TabFocusReason);
    pressKey(grid, Qt::Key_Down);
    pressKey(grid, Qt::Key_Down, Qt::ShiftModifier);
    pressKey(grid, Qt::Key_Down, Qt::ShiftModifier);
}

}  // namespace

int main(int argc, char* argv[]) {
    const QString mode = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (argc < 2 || argc > 3 || !(mode.isEmpty() || mode == "keyboard" || mode == "dark")) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY [keyboard|dark]\n", argv[0]);
        return 2;
    }
    QTemporaryDir home;
    // A short root keeps the locations readable in the Location column.
    QTemporaryDir tree(QStringLiteral("/tmp/XXXXXX"));
    qputenv("MORVANTIS_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    if (mode == "dark") {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    installPlatform(makeLinuxPlatform());
    platform().setMessages(std::make_unique<QtMessageService>());
    makeTree(tree.path());

    int result = 1;
    {
        MainWindow form;
        MainShell shell(form);
        shell.loadWindow({});
        if (!mode.isEmpty())
            shell.welcome().unload();
        // The Express Scan's two directories, as start-up would have found them.
        shell.scanRun().expressScanDirs().RootTempDir = tree.path() + QStringLiteral("/tmp");
        shell.scanRun().expressScanDirs().SystemTempDir = tree.path() + QStringLiteral("/var/tmp");
        shell.scanRun().startScan(1);
        Selection& selection = shell.results().selection();
        if (mode == "keyboard") {
            selectWithKeys(form, shell.resultsView().grid().body());
        } else {
            selection.RowClick(2, 0);
            selection.RowClick(4, 2);
        }

        const QString out = QString::fromLocal8Bit(argv[1]);
        if (!mode.isEmpty()) {
            // The main window alone, so that it keeps the focus.
            QTimer::singleShot(800, &app, [&] {
                const QString name = QStringLiteral("main-screen-%1.png").arg(mode);
                result = save(&form, out, qPrintable(name)) ? 0 : 1;
                app.quit();
            });
            app.exec();
        } else {
            RecycleBinDialog warning(&form);
            warning.messageText->setText(recycleBinWarningText());
            FileRestrictionsDialog* restrictions = openFileRestrictions(form, shell.settings());
            AboutWindow about(&form);
            fillAboutWindow(about, QCoreApplication::applicationDirPath(),
                            QFileInfo(QCoreApplication::applicationFilePath()).fileName());
            HelpWindow help(&form, out + QStringLiteral("/../../help/index.html"));
            help.showContext(2);
            help.indexFilter()->setText(QStringLiteral("trash"));
            QTimer::singleShot(800, &app, [&] {
                bool saved = save(&form, out, "main-screen.png");
                saved = save(shell.welcome().window(), out, "welcome.png") && saved;
                warning.show();
                saved = save(&warning, out, "recycle-bin-warning.png") && saved;
                saved = save(restrictions, out, "file-restrictions.png") && saved;
                about.show();
                saved = save(&about, out, "about.png") && saved;
                saved = save(help.window(), out, "help.png") && saved;
                result = saved ? 0 : 1;
                app.quit();
            });
            app.exec();
        }
    }
    installPlatform(nullptr);
    return result;
}
