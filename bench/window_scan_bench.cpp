// SPDX-License-Identifier: GPL-3.0-or-later

// Times the window's own Complete Scan (Display Status on, Optimize off) of one
// volume: window_scan_bench VOLUME. Builds the real main window on the offscreen
// platform, ticks only the drive box of VOLUME, and prints the milliseconds of
// one click of "Complete Scan", the number of files it found, and the peak
// memory of the process before and after the scan. Message boxes print to
// standard error and take their default answer, so nothing waits.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <cstdio>

#include "core/platform/Platform.h"
#include "core/results/Results.h"
#include "core/scan/ScanSession.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/PatternsTab.h"
#include "ui/scan/ScanRun.h"
#include "ui/shell/MainShell.h"

using namespace mv;

namespace {

// The most memory the process has held so far, in megabytes (VmHWM).
double peakMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}

}  // namespace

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
        MainWindow form;
        MainShell shell(form);
        shell.loadWindow({});
        bool ticked = false;
        for (QCheckBox* box : form.patterns->driveBoxes) {
            box->setChecked(box->text() == volume);
            ticked = ticked || box->isChecked();
        }
        if (!ticked) {
            std::fprintf(stderr, "%s is not offered as a drive\n", argv[1]);
        } else {
            const double before = peakMegabytes();
            QElapsedTimer timer;
            timer.start();
            QEventLoop loop;
            QObject::connect(&shell.scanRun().session(), &ScanSession::finished, &loop,
                             &QEventLoop::quit);
            shell.scanRun().startScan(0);
            if (shell.scanRun().session().running())
                loop.exec();
            std::printf("%lld ms, %d files, peak memory %.1f MB (%.1f MB before the scan)\n",
                        timer.elapsed(), shell.results().table().rowCount(), peakMegabytes(),
                        before);
            result = 0;
        }
    }
    installPlatform(nullptr);
    return result;
}
