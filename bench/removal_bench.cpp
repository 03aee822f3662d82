// SPDX-License-Identifier: GPL-3.0-or-later

// Times a Delete run and a Recycle Bin run of 10,000 files (or the number
// given), 100 to a directory, with the real activity log, three rounds each;
// prints each round and the median. Built (target removal_bench) and run by
// bench/removal.sh.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/log/ActivityLog.h"
#include "core/platform/Platform.h"
#include "core/removal/RemovalRun.h"

using namespace mv;

namespace {

// Creates real one-byte files, lists them in an AllRows target and lets Delete2 or Recycle2 work
// through it under a timer, all deletes first and then the trash rounds. The target stands in for
// the results grid: it offers every row as selected and counts the rows reported as removed. That
// count, compared with the number of files made, decides the exit code. Each round has its own
// tree, target and log, and clears up after its timer has been read.
constexpr int DefaultFiles = 10000;
constexpr int Rounds = 3;

// Every row selected, nothing else to change.
class AllRows : public RemovalTarget {
  public:
    QList<RemovalRow> rows;
    int rowCount() override { return int(rows.size()); }
    bool isSelected(int) override { return true; }
    int selectedCount() override { return int(rows.size()); }
    int singleSelectionRow() override { return 1; }
    // Row numbers start at 1, so row(1) is rows[0] and 0 is not a valid argument.
    RemovalRow row(int r) override { return rows[r - 1]; }
    Status dropListedFile() override { return {}; }
    Status dropListedAllocated(qint64) override { return {}; }
    void markDeleted(int) override { ++removed; }
    // Leaves the list as it is, so row numbers stay the same for the whole run.
    void compact() override {}
    void reconcileSummary() override {}
    int removed = 0;
};

void makeFiles(const QString& root, int files, AllRows& target) {
    for (int i = 0; i < files; ++i) {
        // Files 0 to 99 go to d0, 100 to 199 to d1. The directory is made with its first file, so
        // the numbers must rise without gaps.
        const QString dir = root + QStringLiteral("/d%1").arg(i / 100);
        if (i % 100 == 0)
            QDir().mkpath(dir);
        const QString name = QStringLiteral("f%1.tmp").arg(i);
        QFile file(dir + '/' + name);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write("x");
        file.close();
        RemovalRow row;
        row.name = name;
        row.location = dir;
        row.sizeText = row.allocatedText = QStringLiteral("1 KB");
        row.sizeBytes = 1;
        row.allocatedBytes = 4096;
        // Read after close(), which writes out the buffered byte, so the identity is that of the
        // finished file.
        row.identity = platform().files().stat(dir + '/' + name).value().identity();
        target.rows << row;
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int Files = argc > 1 ? QByteArray(argv[1]).toInt() : DefaultFiles;
    QTemporaryDir work(QDir::currentPath() + "/removal-bench-XXXXXX");
    // Keeps the trash of this run below the work directory, away from the user's own. It is set
    // before the platform is installed.
    qputenv("XDG_DATA_HOME", QFile::encodeName(work.path() + "/data"));
    qputenv("MORVANTIS_HOME", QFile::encodeName(work.path() + "/program"));
    QDir().mkpath(work.path() + "/program");
    installPlatform(makeLinuxPlatform());

    bool allRemoved = true;
    for (const bool trash : {false, true}) {
        std::vector<qint64> times;
        for (int round = 0; round < Rounds; ++round) {
            // The two numbers keep the trees apart: tree02 is the third delete round, tree10 the
            // first trash round.
            const QString root = work.path() + QStringLiteral("/tree%1%2").arg(trash).arg(round);
            AllRows target;
            makeFiles(root, Files, target);
            ActivityLog log;
            QElapsedTimer timer;
            timer.start();
            // The confirmation takes its default answer, Yes.
            if (trash)
                Recycle2(target, log);
            else
                Delete2(target, log);
            times.push_back(timer.elapsed());
            // Once a round falls short this stays false, whatever later rounds do.
            allRemoved = allRemoved && target.removed == Files;
            std::printf("%s %d files, round %d: %lld ms, %d removed\n", trash ? "trash " : "delete",
                        Files, round + 1, static_cast<long long>(times.back()), target.removed);
            QDir(root).removeRecursively();
            // Every round uses the same file names, so files left in the trash would make the next
            // round meet names already taken.
            QDir(work.path() + "/data/Trash").removeRecursively();
        }
        std::sort(times.begin(), times.end());
        std::printf("%s %d files: median %lld ms\n", trash ? "trash " : "delete", Files,
                    static_cast<long long>(times[times.size() / 2]));
    }
    return allRemoved ? 0 : 1;
}
