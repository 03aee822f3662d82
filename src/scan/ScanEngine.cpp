/*
 * Carries out a scan in slices of time, filters what it finds and fills the result table. step()
 * pulls events from a ScanWalk until its budget is spent or the scan ends. Directory and
 * cluster-size events set state that later file events rely on, and offer() takes each file
 * through the age, restriction and package filters to the table and the totals.
 * StopScanRequested() is asked before each event, so a stop takes effect between files. The free
 * functions build the texts for the start, outcome and notices of a scan, and show or log them.
 */
#include "scan/ScanEngine.h"

#include "log/ActivityLog.h"
#include "platform/MessageService.h"
#include "platform/Platform.h"
#include "results/ResultTable.h"
#include "scan/AgeFilter.h"
#include "scan/FileRecord.h"
#include "scan/RestrictionTest.h"
#include "scan/ScanWalk.h"
#include "shell/Guard.h"

namespace mv {

ScanEngine::ScanEngine(ScanPlan plan, AgeFilter& age, RestrictionTest& restriction,
                       ResultTable& table, ScanTotals& totals, ScanHooks hooks)
    : plan_(std::move(plan)),
      age_(age),
      restriction_(restriction),
      table_(table),
      totals_(totals),
      hooks_(std::move(hooks)) {
    // Filled from plan_, as the plan parameter has already been moved from.
    ScanWalk::Plan walkPlan;
    walkPlan.roots = plan_.roots;
    walkPlan.patternText = plan_.patternText;
    walkPlan.descend = plan_.kind == ScanKind::Complete;
    walkPlan.rootsAreVolumes = plan_.rootsAreVolumes;
    Platform& p = platform();
    walk_ = std::make_unique<ScanWalk>(walkPlan, p.files(), p.volumes());
}

// Defined here, where ScanWalk is a complete type, as deleting it through walk_ requires.
ScanEngine::~ScanEngine() = default;

int ScanEngine::skippedDirectories() const {
    return walk_->permissionSkipped() + vanished_;
}

bool ScanEngine::StopScanRequested() const {
    // The hook is optional, so it is tested before it is called.
    if (hooks_.stopRequested && hooks_.stopRequested())
        return true;
    // The cap counts accepted files and applies only with optimize on; a full table ends the scan
    // in both modes.
    return tableFull_ || (plan_.optimize && totals_.FilesFound >= OptimizeCap);
}

void ScanEngine::run() {
    // The one-second budget only sets how often step() returns; the scan runs on until step()
    // reports the end.
    while (!step(std::chrono::milliseconds(1000))) {
    }
}

// Returns true once the scan is over and false when there may be more to do, in which case the
// caller has to call again. After the end it returns true at once and leaves the walk alone.
bool ScanEngine::step(std::chrono::milliseconds budget) {
    if (ended_)
        return true;
    Guard guard(plan_.kind == ScanKind::Complete ? QStringLiteral("PerformCompleteScan")
                                                 : QStringLiteral("PerformExpressScan"));
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + budget;
    for (;;) {
        if (StopScanRequested()) {
            ended_ = true;
            return true;
        }
        // The deadline may have passed by now, which makes left negative; the walk is then given
        // 0.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        const std::optional<ScanWalk::Event> event =
            walk_->next(std::max(left, std::chrono::milliseconds(0)));
        // No event came in the time left. The scan has not ended, and the next step() asks the
        // same walk again.
        if (!event)
            return false;
        switch (event->kind) {
            case ScanWalk::Kind::End:
                ended_ = true;
                return true;
            case ScanWalk::Kind::Refused:
                messageBox(QStringLiteral("You have entered an invalid extension."), Buttons::Ok,
                           Icon::Critical);
                ended_ = true;
                return true;
            case ScanWalk::Kind::NoDisk:
                NoDiskMessage(event->path);
                break;
            case ScanWalk::Kind::Failed:
                // Gone since it was queued (or since start-up): skipped, counted.
                if (event->failure.code == Err::PathNotFound ||
                    event->failure.code == Err::FileNotFound)
                    ++vanished_;
                else
                    guard.check(Status{event->failure});
                break;
            case ScanWalk::Kind::ClusterSize:
                // Holds for the files that follow until the next such event, so allocated sizes
                // use the cluster size announced last.
                totals_.ClusterSize = event->clusterSize;
                break;
            case ScanWalk::Kind::Directory:
                // Kept because offer() combines the names of later file events with this
                // directory.
                currentDir_ = event->path;
                if (hooks_.directoryEntered)
                    hooks_.directoryEntered(currentDir_);
                break;
            case ScanWalk::Kind::File:
                guard.step([&] { offer(event->file); });
                break;
        }
        // Tested after the event, so even a budget of 0 lets one waiting event through and
        // repeated calls make progress.
        if (Clock::now() >= deadline)
            return false;
    }
}

void ScanEngine::offer(const MatchedFile& file) {
    // Both filters are always asked.
    const bool oldEnough = age_.DateOK(Result<FileStat>(file.stat));
    const bool restricted = restriction_.IsRestricted(file.name, WhosAsking::Scan);
    if (restricted || !oldEnough)
        return;
    // Asked last since it may load the whole list of package files. packageFiles_ therefore counts
    // only files that passed both filters.
    if (ownedByPackage(file.name)) {
        ++packageFiles_;
        return;
    }
    const FileEntry entry =
        ParseFileInfo(currentDir_, file.name, Result<FileStat>(file.stat), totals_.ClusterSize);
    // A file whose row is refused stays out of the totals, and tableFull_ makes the next
    // StopScanRequested() end the scan.
    if (!table_.AppendRow(entry)) {
        tableFull_ = true;
        return;
    }
    // Counted once the row is in, so the totals cover only files that were added and are up to
    // date when the hook below runs.
    ++totals_.FilesFound;
    totals_.TotalSize += entry.SizeBytes;
    totals_.TotalAllocated += entry.AllocatedBytes;
    if (hooks_.fileAccepted)
        hooks_.fileAccepted(entry);
}

bool ScanEngine::ownedByPackage(const QString& name) {
    // The root directory already ends in a slash: "/" and "a" give "/a", while "/tmp" and "a" give
    // "/tmp/a".
    const QString path = currentDir_.endsWith(QLatin1Char('/'))
                             ? currentDir_ + name
                             : currentDir_ + QLatin1Char('/') + name;
    PackageFiles& packages = platform().packages();
    if (!packages.mayOwn(path))
        return false;
    // The list is fetched when mayOwn() first lets a path through and is then kept, so a scan that
    // meets no such path never loads it.
    if (!ownedFiles_)
        ownedFiles_ = packages.ownedFiles();
    return ownedFiles_->contains(path);
}

QString scanBegunText(ScanKind kind) {
    return kind == ScanKind::Complete ? QStringLiteral("Complete Disk Scan begun.")
                                      : QStringLiteral("Express Scan begun.");
}

QString statusDoneText(ScanKind kind, bool interrupted) {
    const QString scan = kind == ScanKind::Complete ? QStringLiteral("Complete Scan")
                                                    : QStringLiteral("Express Scan");
    return scan + (interrupted ? QStringLiteral(" interrupted by user") : QStringLiteral(" Done"));
}

QString noFilesText(bool interrupted) {
    const QString text =
        QStringLiteral("No files were found matching the criteria in the File Patterns screen.");
    return interrupted ? QStringLiteral("Scan interrupted by user - ") + text : text;
}

QString skippedDirectoriesText(int count) {
    return QStringLiteral("Directories skipped (no permission or no longer there): ") +
           QString::number(count);
}

QString packageFilesText(int count) {
    return QStringLiteral("Files skipped (part of an installed package): ") +
           QString::number(count);
}

QStringList scanClosingLines(bool interrupted, const ScanTotals& totals, int skippedDirectories,
                             int packageFiles) {
    // The first four lines are always there; those about skipped items appear only for counts
    // above 0. KBText rounds the sum and not each file: three files of 100 bytes come to 300 bytes
    // and read 1 KB.
    QStringList lines{
        interrupted ? QStringLiteral("Scan interrupted by user.")
                    : QStringLiteral("Scan completed."),
        QStringLiteral("Number of files found: ") + QString::number(totals.FilesFound),
        QStringLiteral("Total Size of files found: ") + KBText(totals.TotalSize) +
            QStringLiteral(" KB"),
        QStringLiteral("Disk space Allocated to these files: ") + KBText(totals.TotalAllocated) +
            QStringLiteral(" KB"),
    };
    if (skippedDirectories > 0)
        lines << skippedDirectoriesText(skippedDirectories);
    if (packageFiles > 0)
        lines << packageFilesText(packageFiles);
    return lines;
}

QString manyFilesNoticeText(int count, bool optimize) {
    const QString n = QString::number(count);
    // With optimize on, a scan stops at OptimizeCap and may leave files unseen, so this wording
    // says "so far" and advises another scan.
    if (optimize)
        return QStringLiteral("Morvantis's Optimize feature has detected ") + n +
               QStringLiteral(
                   " files so far.  "
                   "Please process the files found and Scan again to detect any additional "
                   "files.  "
                   "The Optimize feature is designed to maximize your system's efficiency when "
                   "handling a large number of files.  "
                   "Please be patient as programs tend to respond slower when processing many "
                   "files.  "
                   "The Optimize feature may be disabled in the Options menu, but expect "
                   "decreased performance.  "
                   "If you run Morvantis regularly, you will avoid slower processing in the "
                   "future.  ");
    return QStringLiteral("Morvantis has detected ") + n +
           QStringLiteral(
               " files. "
               " Please be patient as programs tend to respond slower when processing many "
               "files.  "
               "If you run Morvantis regularly, you will avoid slower processing in the future.  ");
}

QString tableFullNoticeText(int count) {
    return QStringLiteral("Morvantis has detected ") + QString::number(count) +
           QStringLiteral(
               " files, as many as one scan can list.  "
               "Please process the files found and Scan again to detect any additional files.  ");
}

QString optimizeOffNoticeText() {
    return QStringLiteral(
        "Optimize is now Disabled. "
        "The Optimize feature is designed to maximize your system's efficiency when handling a "
        "large number of files. "
        "Morvantis will now report all matching files in one scan operation, but expect "
        "decreased performance. "
        "This feature is designed to prevent over expenditure of memory resources. ");
}

// runListCommand prints the same sentence from its own literal, so a change of wording has to be
// made in both places.
QString noDiskMessageText(const QString& drive) {
    return QStringLiteral("Drive ") + drive + QStringLiteral(" does not have a disk inserted.");
}

void ManyFilesNotice(int count, bool optimize) {
    messageBox(manyFilesNoticeText(count, optimize), Buttons::Ok, Icon::Exclamation);
}

void TableFullNotice(int count) {
    messageBox(tableFullNoticeText(count), Buttons::Ok, Icon::Exclamation);
}

void OptimizeOffNotice() {
    messageBox(optimizeOffNoticeText(), Buttons::Ok, Icon::Exclamation);
}

void NoDiskMessage(const QString& drive) {
    messageBox(noDiskMessageText(drive), Buttons::Ok, Icon::Exclamation);
}

void logScanBegun(ActivityLog& log, ScanKind kind) {
    // A line holding one space sets this scan off from earlier entries; logScanEnded closes the
    // block with the same.
    log.MakeLogEntry(QStringLiteral(" "));
    log.MakeLogEntry(scanBegunText(kind));
}

void logScanEnded(ActivityLog& log, bool interrupted, const ScanTotals& totals,
                  int skippedDirectories, int packageFiles) {
    for (const QString& line :
         scanClosingLines(interrupted, totals, skippedDirectories, packageFiles))
        log.MakeLogEntry(line);
    log.MakeLogEntry(QStringLiteral(" "));
}

}  // namespace mv
