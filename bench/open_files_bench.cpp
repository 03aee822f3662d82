// SPDX-License-Identifier: GPL-3.0-or-later

// Times the open-file check that a scan makes once, when the first file it
// would offer needs it, and that a removal makes before it starts: reading the
// descriptors of every process of the user. Prints how many processes and
// descriptors it looked at and the median of the runs. Built (target
// open_files_bench) and run by bench/open_files.sh.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/platform/Platform.h"

using namespace mv;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 50;
    installPlatform(makeLinuxPlatform());
    std::vector<double> ms;
    OpenFileSet last;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        last = platform().fileChecks().openFiles();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf(
        "open-file check: %d processes, %d descriptors; median %.2f ms, from %.2f to "
        "%.2f ms (%d runs)\n",
        last.processes, last.descriptors, ms[ms.size() / 2], ms.front(), ms.back(), runs);
    installPlatform(nullptr);
    return 0;
}
