// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/scan/ListCommand.h"

#include <QDate>
#include <QEventLoop>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/log/ActivityLog.h"
#include "core/log/LogLine.h"
#include "core/platform/NativePath.h"
#include "core/platform/Platform.h"
#include "core/platform/StopSignals.h"
#include "core/results/Results.h"
#include "core/scan/AgeFilter.h"
#include "core/scan/DriveCheck.h"
#include "core/scan/ScanPreparation.h"
#include "core/scan/ScanSession.h"
#include "core/scan/ScanTexts.h"
#include "core/shell/ConfigFile.h"
#include "core/shell/SettingsModel.h"

namespace mv {

namespace {

int usage() {
    std::fputs("usage: morvantis --list complete|express [--root DIR]...\n", stderr);
    return 2;
}

// False when the output could not be written whole (a full disk, a closed
// pipe), with the reason in errno.
bool writeRows(const ResultTable& table) {
    QByteArray out;
    for (int p = 1; p <= table.rowCount(); ++p) {
        const ResultRow row = table.row(p);
        // A name's own bytes, valid UTF-8 or not, blanks at either end
        // included, so that the file can be found.
        out += toNativePath(escapedField(row.name));
        out += '\t';
        out += QByteArray::number(row.sizeBytes);
        out += '\t';
        out += QByteArray::number(row.allocatedBytes);
        out += '\t';
        out += toNativePath(escapedField(row.location));
        out += '\t';
        // The date and time in forms that sort as text.
        out += row.date.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
        out += '\t';
        out += row.time.toString(QStringLiteral("HH:mm:ss")).toUtf8();
        out += '\t';
        out += row.attributeText.toUtf8();
        out += '\n';
        if (out.size() > 64 * 1024) {
            if (std::fwrite(out.constData(), 1, size_t(out.size()), stdout) != size_t(out.size()))
                return false;
            out.clear();
        }
    }
    return std::fwrite(out.constData(), 1, size_t(out.size()), stdout) == size_t(out.size()) &&
           std::fflush(stdout) == 0;
}

QStringList offeredDrives() {
    QStringList captions;
    for (const Volume& v : platform().volumes().volumes())
        if (DriveOK(v.root))
            captions << v.root;
    return captions;
}

}  // namespace

int runListCommand(const QStringList& args) {
    if (args.isEmpty())
        return usage();
    const QString kindText = args.first().toLower();
    if (kindText != QLatin1String("complete") && kindText != QLatin1String("express"))
        return usage();
    const ScanKind kind =
        kindText == QLatin1String("complete") ? ScanKind::Complete : ScanKind::Express;
    QStringList givenRoots;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] != QLatin1String("--root") || i + 1 >= args.size() || args[i + 1].isEmpty())
            return usage();
        givenRoots.append(args[++i]);
    }

    SettingsModel settings(offeredDrives);
    GetDataBase(settings);
    // Given roots of a Complete Scan stand for the ticked drives: the offered
    // drives, which cost more to tell than the rest of loading, are not asked.
    if (kind == ScanKind::Express || givenRoots.isEmpty())
        settings.tickSystemVolumeWhenNew();
    AgeFilter age(settings);
    age.GetSessionStart();
    ScanRequest request;
    request.kind = kind;
    request.givenRoots = givenRoots;
    if (kind == ScanKind::Express && givenRoots.isEmpty())
        request.expressDirs = findExpressScanDirs();
    const std::optional<ScanPlan> plan = prepareScan(settings, age, request);
    if (!plan)
        return 1;

    ActivityLog log;
    log.createIfMissing();
    Results results;
    ScanSession session(results, log);
    // Ctrl+C or a request to end: the scan ends as the stop button ends it,
    // its interruption and totals in the log, whatever a reader waits on.
    StopSignals stop;
    QObject::connect(&stop, &StopSignals::received, &session, &ScanSession::requestStop);
    QObject::connect(&session, &ScanSession::volumeNotAnswering, [](const QString& volume) {
        std::fprintf(stderr, "morvantis: %s\n", qPrintable(notAnsweringText(volume)));
    });
    QEventLoop loop;
    bool written = false;
    QObject::connect(&session, &ScanSession::finished, &loop, [&] {
        written = writeRows(results.table());
        if (!written)
            std::fprintf(stderr, "morvantis: the list could not be written: %s\n",
                         std::strerror(errno));
        loop.quit();
    });
    session.start(*plan);
    loop.exec();
    // The command line only adds to the log. Rewriting the file to its kept
    // lines at every run would cost a flush to disk each time; it is trimmed
    // once it has grown a third beyond them.
    log.trimFile(ActivityLog::LinesKept + ActivityLog::LinesKept / 3);
    if (stop.exitStatus() != 0)
        return stop.exitStatus();
    return written ? 0 : 1;
}

}  // namespace mv
