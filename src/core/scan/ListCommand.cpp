#include "core/scan/ListCommand.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <cstdio>

#include "core/log/ActivityLog.h"
#include "core/log/LogLine.h"
#include "core/platform/Platform.h"
#include "core/platform/StopSignals.h"
#include "core/results/Results.h"
#include "core/scan/AgeFilter.h"
#include "core/scan/DriveCheck.h"
#include "core/scan/RestrictionTest.h"
#include "core/scan/ScanPreparation.h"
#include "core/scan/ScanSession.h"
#include "core/scan/ScanTexts.h"
#include "core/shell/ConfigFile.h"
#include "core/shell/SettingsModel.h"

namespace mv {

namespace {

QStringList offeredDrives() {
    QStringList captions;
    for (const Volume& v : platform().volumes().volumes())
        if (DriveOK(v.root))
            captions << v.root;
    return captions;
}

// A root given on the command line that cannot be scanned, named on standard
// error as find names it.
bool rootScannable(const QString& root) {
    const QFileInfo info(root);
    const char* reason = nullptr;
    if (!info.exists())
        reason = "No such file or directory";
    else if (!info.isDir())
        reason = "Not a directory";
    else if (!info.isReadable() || !info.isExecutable())
        reason = "Permission denied";
    if (reason)
        std::fprintf(stderr, "morvantis: %s: %s\n", terminalField(root).constData(), reason);
    return reason == nullptr;
}

// The age rule of a unit and count, as the Setup tab would set it.
AgeRule oneRunAgeRule(const SettingsModel& settings, const CommandAge& given) {
    SettingsModel oneRun(QStringList(), settings.values());
    oneRun.setDateChecking(true);
    oneRun.applyUnit(given.unit);
    (void)oneRun.setAgeCount(given.count);
    AgeFilter age(oneRun);
    age.GetSessionStart();
    return age.rule();
}

// Whether a pattern given for this run would pass the restriction test as one
// added in the patterns editor does; its message says why not.
bool patternsAllowed(const AppSettings& s, const QStringList& patterns) {
    QString extensions = s.UserExtensions;
    SettingsFlags unused;
    RestrictionTest test(extensions, unused);
    test.setFileRestrictions(s.FileRestrictions);
    test.parseUserExtensions();
    for (const QString& pattern : patterns)
        if (test.IsRestricted(pattern, WhosAsking::PatternsEditor))
            return false;
    return true;
}

}  // namespace

int runCommandScan(const CommandScan& scan, const std::function<int(ScannedFiles&)>& afterScan) {
    QStringList givenRoots;
    bool rootFailed = false;
    for (const QString& root : scan.roots) {
        if (rootScannable(root))
            givenRoots << root;
        else
            rootFailed = true;
    }
    if (rootFailed && givenRoots.isEmpty())
        return 1;

    SettingsModel settings(offeredDrives);
    GetDataBase(settings);
    // Given roots of a Complete Scan stand for the ticked drives: the offered
    // drives, which cost more to tell than the rest of loading, are not asked.
    if (scan.kind == ScanKind::Express || givenRoots.isEmpty())
        settings.tickSystemVolumeWhenNew();
    if (scan.patterns && !patternsAllowed(settings.values(), *scan.patterns))
        return 2;
    AgeFilter age(settings);
    age.GetSessionStart();
    // This run's own rules go in the request: the settings stay as they are.
    ScanRequest request;
    request.kind = scan.kind;
    request.givenRoots = givenRoots;
    if (scan.kind == ScanKind::Express && givenRoots.isEmpty())
        request.expressDirs = findExpressScanDirs();
    request.patterns = scan.patterns;
    if (scan.age)
        request.age = oneRunAgeRule(settings, *scan.age);
    if (scan.noLimit)
        request.optimize = false;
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
    int status = 0;
    QObject::connect(&session, &ScanSession::finished, &loop, [&] {
        const bool stopped = stop.exitStatus() != 0;
        ScannedFiles files{
            results, log, stopped,
            [&stop] {
                QCoreApplication::processEvents();
                return stop.exitStatus() != 0;
            },
            !stopped && (session.tableFull() ||
                         (plan->optimize && results.table().rowCount() >= OptimizeCap))};
        status = afterScan(files);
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
    return rootFailed && (status == 0 || status == 3) ? 1 : status;
}

}  // namespace mv
