// Times the window's own Complete Scan (Display Status on, Optimize off) of one
// volume: window_scan_bench VOLUME. Builds the real main window on the offscreen
// platform, ticks only the drive box of VOLUME, and prints the milliseconds of
// one click of "Complete Scan" and the number of files it found. Message boxes
// print to standard error and take their default answer, so nothing waits.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <cstdio>

#include "forms/Form1.h"
#include "forms/PatternsTab.h"
#include "platform/Platform.h"
#include "results/Results.h"
#include "scan/ScanRun.h"
#include "shell/MainShell.h"

using namespace mv;

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s VOLUME\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    installPlatform(makeLinuxPlatform());
    const QString volume = QString::fromLocal8Bit(argv[1]);
    int result = 1;
    {
        Form1 form;
        MainShell shell(form);
        shell.Form1_Load({});
        bool ticked = false;
        for (QCheckBox* box : form.patterns->Check1) {
            box->setChecked(box->text() == volume);
            ticked = ticked || box->isChecked();
        }
        if (!ticked) {
            std::fprintf(stderr, "%s is not offered as a drive\n", argv[1]);
        } else {
            QElapsedTimer timer;
            timer.start();
            shell.scanRun().ScanButton_Click(0);
            std::printf("%lld ms, %d files\n", timer.elapsed(),
                        shell.results().table().rowCount());
            result = 0;
        }
    }
    installPlatform(nullptr);
    return result;
}
