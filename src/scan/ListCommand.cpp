/*
 * Runs a scan from the command line and prints the listing as tab-separated lines. The arguments
 * become a ScanWalk::Plan, with default roots filled in when none are given, and the walk is then
 * read event by event until it ends or refuses the patterns. File lines go to standard output and
 * messages to standard error, so the listing can be piped by itself.
 */
#include "scan/ListCommand.h"

#include <QDir>
#include <cstdio>

#include "platform/NativePath.h"
#include "platform/Platform.h"
#include "scan/ScanWalk.h"

namespace mv {

namespace {

// The pattern list of a fresh configuration, joined as the scans join it.
const QString DefaultPatternText = QStringLiteral(";*.tmp;*.~*;*.?$$;*._dd;*.chk;*.fts");

int usage() {
    std::fputs("usage: morvantis --list complete|express [--root DIR]...\n", stderr);
    return 2;
}

// Whole clusters, a file of 0 bytes counting one.
qint64 allocatedBytes(qint64 size, qint64 cluster) {
    if (cluster <= 0)
        return size;
    // A size of 0 is kept out of this test, since 0 % cluster is 0 and would return 0. With
    // 4096-byte clusters, 0 gives 4096, 5000 gives 8192 and 8192 stays 8192.
    if (size > 0 && size % cluster == 0)
        return size;
    return size / cluster * cluster + cluster;
}

void writeLine(QByteArray& out, const ScanWalk::Event& event, qint64 cluster) {
    const FileStat& st = event.file.stat;
    out += toNativePath(event.file.name);
    out += '\t';
    out += QByteArray::number(st.size);
    out += '\t';
    out += QByteArray::number(allocatedBytes(st.size, cluster));
    out += '\t';
    out += toNativePath(event.path);
    out += '\t';
    // The tab inside the format makes date and time two separate fields, so a line has seven.
    out += st.lastWrite.toString(QStringLiteral("yyyy-MM-dd\tHH:mm:ss")).toLatin1();
    out += '\t';
    out += QByteArray::number(st.attributes);
    out += '\n';
}

}  // namespace

int runListCommand(const QStringList& args) {
    if (args.isEmpty())
        return usage();
    const QString kind = args.first().toLower();
    if (kind != QLatin1String("complete") && kind != QLatin1String("express"))
        return usage();
    ScanWalk::Plan plan;
    plan.patternText = DefaultPatternText;
    plan.descend = kind == QLatin1String("complete");
    for (qsizetype i = 1; i < args.size(); ++i) {
        // Each root needs its own --root with a value after it, and the bounds test here is what
        // makes args[++i] valid. Any other word ends in usage() and exit code 2.
        if (args[i] != QLatin1String("--root") || i + 1 >= args.size())
            return usage();
        plan.roots.append(args[++i]);
    }
    Platform& p = platform();
    if (plan.roots.isEmpty()) {
        if (plan.descend) {
            // Set only for the volumes found here; directories given with --root leave the flag at
            // its default.
            plan.rootsAreVolumes = true;
            for (const Volume& v : p.volumes().volumes())
                if (v.type == DriveType::Fixed)
                    plan.roots.append(v.root);
        } else {
            for (const QString& dir :
                 {p.environment().rootTempCandidate(), p.environment().systemTempCandidate()})
                if (p.files().isDirectory(dir))
                    plan.roots.append(dir);
        }
    }

    ScanWalk walk(plan, p.files(), p.volumes());
    QByteArray out;
    // Until a ClusterSize event arrives, -1 makes allocatedBytes return the plain size.
    qint64 cluster = -1;
    int status = 0;
    for (;;) {
        const ScanWalk::Event event = walk.next();
        // A break leaves the switch and then the loop, through the break that follows it, while
        // continue fetches the next event. NoDisk and Failed therefore go on with the walk and do
        // not change the exit code.
        switch (event.kind) {
            case ScanWalk::Kind::End:
                break;
            case ScanWalk::Kind::Refused:
                std::fputs("You have entered an invalid extension.\n", stderr);
                status = 2;
                break;
            case ScanWalk::Kind::NoDisk:
                std::fprintf(stderr, "Drive %s does not have a disk inserted.\n",
                             toNativePath(event.path).constData());
                continue;
            case ScanWalk::Kind::Failed:
                std::fprintf(stderr, "%s: %s\n", toNativePath(event.path).constData(),
                             event.failure.description.toUtf8().constData());
                continue;
            case ScanWalk::Kind::ClusterSize:
                cluster = event.clusterSize;
                continue;
            case ScanWalk::Kind::Directory:
                continue;
            case ScanWalk::Kind::File:
                writeLine(out, event, cluster);
                // Lines are gathered into blocks of a little over 64 KiB, which avoids both a
                // write per line and holding the whole listing in memory.
                if (out.size() > 64 * 1024) {
                    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
                    out.clear();
                }
                continue;
        }
        break;
    }
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fflush(stdout);
    if (walk.permissionSkipped() > 0)
        std::fprintf(stderr, "%d directories could not be read (permission denied).\n",
                     walk.permissionSkipped());
    return status;
}

}  // namespace mv
