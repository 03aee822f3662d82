// Makes docs/screenshots/main-screen.png: the real main window after a scan of a
// small tree of temporary files. Until the scan run is part of the program, the
// rows come from the tree through the same file record the scan builds, and the
// scan's closing steps (summary, buttons, status line, sort by size) are taken
// here. Built and run under Xvfb by docs/screenshots/make.sh.
#include <sys/stat.h>
#include <utime.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "forms/Form1.h"
#include "forms/MainScreenTab.h"
#include "platform/Platform.h"
#include "results/ResultsView.h"
#include "scan/FileRecord.h"
#include "shell/MainShell.h"

using namespace mv;

namespace {

struct TreeFile {
    const char* path;
    int kilobytes;
    int daysOld;
};

const TreeFile kTree[] = {
    {"tmp/~WRL0001.tmp", 412, 40},
    {"tmp/~DF1A.tmp", 96, 12},
    {"tmp/build-cache.tmp", 1890, 3},
    {"tmp/session.~1", 7, 90},
    {"var/tmp/install_log.tmp", 33, 200},
    {"var/tmp/fsck0001.chk", 8, 400},
    {"home/ann/report.doc.~bak", 256, 25},
    {"home/ann/Downloads/setup.e$$", 640, 70},
    {"home/ann/notes.txt.~1~", 3, 5},
    {"home/ann/.cache/thumbs.tmp", 1204, 1},
    {"home/ann/projects/app/core._dd", 58, 15},
    {"home/ann/projects/app/old budget.tmp", 19, 33},
    {"home/ann/mail/outbox.fts", 120, 60},
    {"home/ann/chat/history.~tmp", 2, 8},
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
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    QTemporaryDir home;
    // A short root keeps the locations readable in the Location column.
    QTemporaryDir tree(QStringLiteral("/tmp/mv-XXXXXX"));
    qputenv("MORVANTIS_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    installPlatform(makeLinuxPlatform(false));
    makeTree(tree.path());

    int result = 1;
    {
        Form1 form;
        MainShell shell(form);
        shell.Form1_Load({});
        ResultsView& view = shell.resultsView();
        ResultTable& table = view.results().table();
        MainScreenTab& main = *form.mainScreen;

        view.layout().showResults();
        form.Picture5->show();
        qint64 allocated = 0;
        for (const TreeFile& file : kTree) {
            const QFileInfo info(tree.path() + QLatin1Char('/') + QString::fromUtf8(file.path));
            const FileEntry entry = ParseFileInfo(info.path(), info.fileName(),
                                                  platform().files().stat(info.filePath()), 4096);
            allocated += entry.AllocatedBytes;
            if (table.AppendRow(entry))
                view.grid().LayOutAllRows();
        }
        form.Label7->setText(QStringLiteral("Complete Scan Done"));
        main.Summary->setText(QStringLiteral("Total Files %1\nAllocated Space %2 KB")
                                  .arg(table.rowCount())
                                  .arg(KBText(allocated)));
        for (QPushButton* button : {main.SelectAll, main.RecycleBin, main.Delete})
            button->show();
        view.layout().setEditMenuEnabled(true);
        view.grid().ResizeScrollBars();
        view.results().sortAfterScanFinished();
        view.results().selection().RowClick(2, 0);
        view.results().selection().RowClick(4, 2);

        QTimer::singleShot(800, &app, [&] {
            result = form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
            app.quit();
        });
        app.exec();
    }
    installPlatform(nullptr);
    return result;
}
