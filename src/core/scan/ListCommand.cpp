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
#include "core/scan/ScanEngine.h"
#include "core/scan/ScanSession.h"
#include "core/scan/ScanTexts.h"
#include "core/scan/UnprotectedWarning.h"
#include "core/shell/AppSettings.h"
#include "core/shell/ConfigFile.h"
#include "core/shell/PlainSettings.h"

namespace mv {

namespace {

// The age filter as the window sets it from the loaded settings.
void setUpAgeFilter(AgeFilter& age, const AppSettings& s) {
    age.GetSessionStart();
    if (s.OlderThanTwo)
        age.setOption(*s.OlderThanTwo ? AgeOption::Enabled : AgeOption::Disabled);
    age.chooseUnit(s.MultiplyTwo);
    if (s.MeasureTwo != age.count())
        (void)age.setCount(s.MeasureTwo);
    age.countChanged();
}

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

}  // namespace

int runCommandScan(const CommandScan& scan, const std::function<int(ScannedFiles&)>& afterScan) {
    const ScanKind kind = scan.kind;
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

    PlainSettings loaded(offeredDrives);
    GetDataBase(loaded);
    // This run's own rules go to a copy: nothing here saves the settings.
    AppSettings s = loaded.settings();
    if (scan.patterns)
        s.PatternList = *scan.patterns;
    if (scan.age) {
        s.OlderThanTwo = true;
        s.MultiplyTwo = scan.age->unit;
        s.MeasureTwo = qint16(scan.age->count);
    }

    ScanPlan plan;
    plan.kind = kind;
    plan.optimize = s.NumFiles && !scan.noLimit;
    plan.patterns = s.PatternList;
    if (!givenRoots.isEmpty()) {
        plan.roots = givenRoots;
        plan.rootsAreVolumes = false;
    } else if (kind == ScanKind::Complete) {
        plan.roots = s.DriveList;
        if (plan.roots.isEmpty() && loaded.driveListIsNew())
            plan.roots << platform().environment().systemVolume();
    } else {
        plan.rootsAreVolumes = false;
        Platform& p = platform();
        for (const QString& dir :
             {p.environment().rootTempCandidate(), p.environment().systemTempCandidate()})
            if (p.files().isDirectory(dir))
                plan.roots << dir;
    }
    // Given roots stand for the ticked drives of a Complete Scan; an Express
    // Scan asks for a ticked drive, as in the window, whatever it lists.
    const bool driveTicked = !s.DriveList.isEmpty() || loaded.driveListIsNew() ||
                             (kind == ScanKind::Complete && !givenRoots.isEmpty());
    if (scanCriteriaMissing(int(s.PatternList.size()), driveTicked))
        return 1;

    // The command line saves no settings: the changes that setting up the
    // filters marks go nowhere.
    SettingsFlags flags;
    QString userExtentions = s.UserExtensions;
    RestrictionTest restriction(userExtentions, flags);
    restriction.setFileRestrictions(s.FileRestrictions);
    // A pattern given for this run passes the restriction test as one added
    // in the patterns editor does; its message says why not.
    if (scan.patterns) {
        restriction.parseUserExtensions();
        for (const QString& pattern : *scan.patterns)
            if (restriction.IsRestricted(pattern, WhosAsking::PatternsEditor))
                return 2;
    }
    const bool restrictionsOff = !s.FileRestrictions;
    const bool dateCheckingOff = s.OlderThanTwo == false;
    if ((restrictionsOff || dateCheckingOff) &&
        ConfirmUnprotectedScan(restrictionsOff, dateCheckingOff) == Answer::Cancel)
        return 1;
    AgeFilter age(flags);
    setUpAgeFilter(age, s);

    ActivityLog log;
    log.createIfMissing();
    Results results;
    ScanSession session(age, restriction, results, log);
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
                         (plan.optimize && results.table().rowCount() >= OptimizeCap))};
        status = afterScan(files);
        loop.quit();
    });
    session.start(plan);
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
