// SPDX-License-Identifier: GPL-3.0-or-later

// Times sending 12,000 files (or the number given) of one name (each in a directory of its own) to
// the trash through a Recycle Bin run, and reading the package database once.
// Built (target trash_bench) and run by bench/trash.sh.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "core/log/ActivityLog.h"
#include "core/platform/Platform.h"
#include "core/platform/linux/DpkgFiles.h"
#include "core/removal/RemovalRun.h"

using namespace mv;

namespace {

constexpr int DefaultFiles = 12000;

// Every row selected, nothing else to change.
class AllRows : public RemovalTarget {
  public:
    QList<RemovalRow> rows;
    int rowCount() override { return int(rows.size()); }
    bool isSelected(int) override { return true; }
    int selectedCount() override { return int(rows.size()); }
    int singleSelectionRow() override { return 1; }
    RemovalRow row(int r) override { return rows[r - 1]; }
    Status dropListedFile() override { return {}; }
    Status dropListedAllocated(qint64) override { return {}; }
    void markDeleted(int) override { ++removed; }
    void compact() override {}
    void reconcileSummary() override {}
    int removed = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The number of files may be given as the one argument.
    const int Files = argc > 1 ? QByteArray(argv[1]).toInt() : DefaultFiles;
    QTemporaryDir work(QDir::currentPath() + "/trash-bench-XXXXXX");
    qputenv("XDG_DATA_HOME", QFile::encodeName(work.path() + "/data"));
    qputenv("MORVANTIS_HOME", QFile::encodeName(work.path() + "/program"));
    QDir().mkpath(work.path() + "/program");
    installPlatform(makeLinuxPlatform());

    AllRows target;
    for (int i = 0; i < Files; ++i) {
        const QString dir = work.path() + QStringLiteral("/d%1").arg(i);
        QDir().mkpath(dir);
        QFile file(dir + "/same.tmp");
        file.open(QIODevice::WriteOnly);
        file.write("x");
        file.close();
        RemovalRow row;
        row.name = QStringLiteral("same.tmp");
        row.location = dir;
        row.sizeText = row.allocatedText = QStringLiteral("1 KB");
        row.sizeBytes = 1;
        row.allocatedBytes = 4096;
        const auto stat = platform().files().stat(dir + "/same.tmp");
        row.identity = stat.value().identity();
        target.rows << row;
    }
    ActivityLog log;
    QElapsedTimer timer;
    timer.start();
    Recycle2(target, log);  // the confirmation takes its default answer, Yes
    const qint64 trashMs = timer.elapsed();
    const qsizetype inTrash = QDir(work.path() + "/data/Trash/files").entryList(QDir::Files).size();
    std::printf(
        "%d files named same.tmp to the trash: %lld ms, %d logged removed, %lld in the trash\n",
        Files, static_cast<long long>(trashMs), target.removed, static_cast<long long>(inTrash));

    timer.restart();
    const qsizetype owned =
        DpkgFiles().ownedFiles(WildcardSet::parse(QStringLiteral(";*")).value())->size();
    std::printf("package database read: %lld paths in %lld ms\n", static_cast<long long>(owned),
                static_cast<long long>(timer.elapsed()));
    return target.removed == Files && inTrash == Files ? 0 : 1;
}
