// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/scan/ScanEngine.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/platform/MessageService.h"
#include "core/platform/Platform.h"
#include "core/results/ResultTable.h"
#include "core/scan/FileRecord.h"
#include "core/scan/ScanTexts.h"
#include "core/scan/ScanWalk.h"
#include "core/shell/Guard.h"

namespace mv {

// The package index, read on a thread of its own: a slow or stalled disk
// holds that thread, not the caller. A scan that ends waits only briefly for
// it and otherwise leaves it behind.
struct ScanEngine::PackageIndex {
    // Guards owned, which the reader thread sets and the scanning thread looks at.
    std::mutex mutex;
    std::condition_variable read;
    std::unique_ptr<OwnedFiles> owned;
    std::thread reader;

    void start(PackageFiles& packages, WildcardSet names, std::shared_ptr<PackageIndex> self) {
        // The thread holds its own reference to this struct, so the mutex and the result outlive
        // an engine that has detached it. PackageFiles is held by reference only and must outlive
        // the thread.
        reader = std::thread([&packages, names = std::move(names), self = std::move(self)] {
            // The slow read runs without the lock; otherwise ready() would block on the mutex for
            // the whole read, whatever its time limit.
            std::unique_ptr<OwnedFiles> found = packages.ownedFiles(names);
            std::lock_guard lock(self->mutex);
            self->owned = std::move(found);
            self->read.notify_all();
        });
    }
    // The index once read, waiting at most `wait`.
    OwnedFiles* ready(std::chrono::milliseconds wait) {
        std::unique_lock lock(mutex);
        // The predicate also covers an index that arrived before the wait began, so a wait of 0 ms
        // is a plain look.
        this->read.wait_for(lock, wait, [&] { return owned != nullptr; });
        // The pointer is used after the lock is released; that holds because owned is set once and
        // not replaced.
        return owned.get();
    }
    void end() {
        if (!reader.joinable())
            return;
        // A std::thread destroyed while still joinable terminates the program, so it is either
        // joined or detached here. Once the index is there the reader has nearly finished, and the
        // join is short.
        if (ready(std::chrono::milliseconds(50)))
            reader.join();
        else
            reader.detach();
    }
};

ScanEngine::ScanEngine(ScanPlan plan, ResultTable& table, ScanTotals& totals, ScanHooks hooks)
    : plan_(std::move(plan)), table_(table), totals_(totals), hooks_(std::move(hooks)) {
    ScanWalk::Plan walkPlan;
    walkPlan.roots = plan_.roots;
    walkPlan.patterns = plan_.patterns;
    walkPlan.descend = plan_.kind == ScanKind::Complete;
    walkPlan.rootsAreVolumes = plan_.rootsAreVolumes;
    Platform& p = platform();
    walk_ = std::make_unique<ScanWalk>(walkPlan, p.files(), p.volumes());
}

ScanEngine::~ScanEngine() {
    if (packages_)
        packages_->end();
}

int ScanEngine::skippedDirectories() const {
    return walk_->permissionSkipped() + walk_->notAnswered() + vanished_;
}

bool ScanEngine::StopScanRequested() const {
    if (hooks_.stopRequested && hooks_.stopRequested())
        return true;
    // The count is read from the caller's totals, so they must be zeroed before the first step:
    // 500 left over from an earlier scan would end an optimized one at once.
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
        // Asked before each event and before a held file, so the 500th accepted file of an
        // optimized scan is the last one handled.
        if (StopScanRequested()) {
            ended_ = true;
            return true;
        }
        // The held-file branch loops back without the deadline test at the bottom, so the time
        // left may already be negative here.
        const auto left =
            std::max(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()),
                     std::chrono::milliseconds(0));
        // A held file goes before any further event: its path is built from currentDir_, which the
        // next Directory event would change.
        if (held_) {
            if (!packages_->ready(left))
                return false;
            // held_ is emptied first, so the file is not taken up twice. It has already passed the
            // filters of offer(), and with the index ready passFiltered() cannot ask to wait
            // again.
            const MatchedFile file = *std::exchange(held_, std::nullopt);
            guard.step([&] { passFiltered(file); });
            continue;
        }
        // No event within the time left means only that the walk has nothing ready yet; the end of
        // the scan comes as an event of its own.
        const std::optional<ScanWalk::Event> event = walk_->next(left);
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
            case ScanWalk::Kind::NotAnswering:
                if (hooks_.volumeNotAnswering)
                    hooks_.volumeNotAnswering(event->path);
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
                totals_.skipped.privateDirectories = walk_->notEntered();
                currentDir_ = event->path;
                if (hooks_.directoryEntered)
                    hooks_.directoryEntered(currentDir_);
                break;
            case ScanWalk::Kind::File:
                guard.step([&] {
                    // The file is copied because the event is gone after this turn of the loop.
                    if (!offer(event->file))
                        held_ = event->file;
                });
                break;
        }
        // Tested after the event, not before it, so that even a budget of zero gets through an
        // event that is ready.
        if (Clock::now() >= deadline)
            return false;
    }
}

bool ScanEngine::offer(const MatchedFile& file) {
    // What the stat of the listing tells costs nothing: before the filters.
    if (!file.stat.regular) {
        ++totals_.skipped.notRegular;
        return true;
    }
    if (!file.stat.ownedByUser) {
        ++totals_.skipped.otherUser;
        return true;
    }
    // True means that the file is dealt with, even if dropped. These cheap rules run before the
    // package lookup, so a file they refuse does not start the reading of the index.
    if (!plan_.age.oldEnough(file.stat.lastWriteMs) || plan_.restriction.refuses(file.name))
        return true;
    return passFiltered(file);
}

bool ScanEngine::passFiltered(const MatchedFile& file) {
    // Three answers: no value means the index is still being read, and false sends the file back
    // to be held; otherwise the value tells whether a package owns it.
    const std::optional<bool> owned = ownedByPackage(file);
    if (!owned)
        return false;
    if (*owned) {
        ++packageFiles_;
        return true;
    }
    if (offLimits(file))
        return true;
    accept(file);
    return true;
}

void ScanEngine::accept(const MatchedFile& file) {
    const FileEntry entry =
        ParseFileInfo(currentDir_, file.name, Result<FileStat>(file.stat), totals_.ClusterSize);
    // The row is added before the totals change, so they count only files that have a row.
    // tableFull_ then ends the scan through StopScanRequested().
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

std::optional<bool> ScanEngine::ownedByPackage(const MatchedFile& file) {
    // Avoids a doubled slash at the root: "/" and "a.tmp" give "/a.tmp".
    const QString path = currentDir_.endsWith(QLatin1Char('/'))
                             ? currentDir_ + file.name
                             : currentDir_ + QLatin1Char('/') + file.name;
    PackageFiles& packages = platform().packages();
    if (!packages.mayOwn(path))
        return false;
    // Only names that the scan's patterns match are ever asked about; the
    // walk refuses patterns that cannot be read before it offers any file.
    if (!packages_) {
        packages_ = std::make_shared<PackageIndex>();
        // The struct is handed a shared pointer to itself for the reader thread to keep.
        packages_->start(packages, WildcardSet::parse(plan_.patterns).valueOr({}), packages_);
    }
    // Only looks, without waiting; step() does the waiting, within what is left of its budget.
    OwnedFiles* owned = packages_->ready(std::chrono::milliseconds(0));
    if (!owned)
        return std::nullopt;
    return owned->contains(path, file.stat.identity());
}

// The rails asked only of a file about to be accepted: the open files are
// read when the first such file needs them.
bool ScanEngine::offLimits(const MatchedFile& file) {
    // Matches "core", "CORE" and "core.1234" but not "score" or "corefile". A source file named
    // "core.c" matches too, and is passed over unless its header marks it as a core dump.
    const bool namedCore = file.name.compare(QLatin1String("core"), Qt::CaseInsensitive) == 0 ||
                           file.name.startsWith(QLatin1String("core."), Qt::CaseInsensitive);
    if (namedCore && !file.stat.coreDump) {
        ++totals_.skipped.notCoreDump;
        return true;
    }
    if (!openFiles_)
        openFiles_ = platform().fileChecks().openFiles();
    // The set was read once for the whole scan: a file written since is
    // held open all the same.
    if (openFiles_->containsNumber(file.stat.identity())) {
        ++totals_.skipped.heldOpen;
        return true;
    }
    return false;
}

}  // namespace mv
