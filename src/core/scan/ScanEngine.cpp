#include "core/scan/ScanEngine.h"

#include "core/platform/MessageService.h"
#include "core/platform/Platform.h"
#include "core/results/ResultTable.h"
#include "core/scan/AgeFilter.h"
#include "core/scan/FileRecord.h"
#include "core/scan/RestrictionTest.h"
#include "core/scan/ScanTexts.h"
#include "core/scan/ScanWalk.h"
#include "core/shell/Guard.h"

namespace mv {

ScanEngine::ScanEngine(ScanPlan plan, AgeFilter& age, RestrictionTest& restriction,
                       ResultTable& table, ScanTotals& totals, ScanHooks hooks)
    : plan_(std::move(plan)),
      age_(age),
      restriction_(restriction),
      table_(table),
      totals_(totals),
      hooks_(std::move(hooks)) {
    ScanWalk::Plan walkPlan;
    walkPlan.roots = plan_.roots;
    walkPlan.patternText = plan_.patternText;
    walkPlan.descend = plan_.kind == ScanKind::Complete;
    walkPlan.rootsAreVolumes = plan_.rootsAreVolumes;
    walkPlan.callerReadsRoots = plan_.mayWaitForRoots;
    Platform& p = platform();
    walk_ = std::make_unique<ScanWalk>(walkPlan, p.files(), p.volumes());
}

ScanEngine::~ScanEngine() = default;

int ScanEngine::skippedDirectories() const {
    return walk_->permissionSkipped() + vanished_;
}

bool ScanEngine::StopScanRequested() const {
    if (hooks_.stopRequested && hooks_.stopRequested())
        return true;
    return tableFull_ || (plan_.optimize && totals_.FilesFound >= OptimizeCap);
}

void ScanEngine::run() {
    while (!step(std::chrono::milliseconds(1000))) {
    }
}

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
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        const std::optional<ScanWalk::Event> event =
            walk_->next(std::max(left, std::chrono::milliseconds(0)));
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
                totals_.ClusterSize = event->clusterSize;
                break;
            case ScanWalk::Kind::Directory:
                currentDir_ = event->path;
                if (hooks_.directoryEntered)
                    hooks_.directoryEntered(currentDir_);
                break;
            case ScanWalk::Kind::File:
                guard.step([&] { offer(event->file); });
                break;
        }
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
    if (ownedByPackage(file.name)) {
        ++packageFiles_;
        return;
    }
    const FileEntry entry =
        ParseFileInfo(currentDir_, file.name, Result<FileStat>(file.stat), totals_.ClusterSize);
    if (!table_.AppendRow(entry)) {
        tableFull_ = true;
        return;
    }
    ++totals_.FilesFound;
    totals_.TotalSize += entry.SizeBytes;
    totals_.TotalAllocated += entry.AllocatedBytes;
    if (hooks_.fileAccepted)
        hooks_.fileAccepted(entry);
}

bool ScanEngine::ownedByPackage(const QString& name) {
    const QString path = currentDir_.endsWith(QLatin1Char('/'))
                             ? currentDir_ + name
                             : currentDir_ + QLatin1Char('/') + name;
    PackageFiles& packages = platform().packages();
    if (!packages.mayOwn(path))
        return false;
    // Only names that the scan's patterns match are ever asked about; the
    // walk refuses patterns that cannot be read before it offers any file.
    if (!ownedFiles_)
        ownedFiles_ = packages.ownedFiles(WildcardSet::parse(plan_.patternText).valueOr({}));
    return ownedFiles_->contains(path);
}

}  // namespace mv
