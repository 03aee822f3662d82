#include "scan/ScanWalk.h"

#include <QDir>
#include <QFileInfo>
#include <condition_variable>
#include <mutex>
#include <new>

namespace mv {

namespace {
// How many directories the readers may list ahead of the caller.
constexpr qint64 MaxAhead = 4096;
// How many finished directories wake a waiting caller (fewer at the end).
constexpr qint64 WakeBatch = 64;
// When a good share of the directories take this long, they come from the
// disk, not from the cache: then more readers than cores pay off, as each
// mostly waits for the disk. A busy machine makes only a few reads slow.
constexpr auto SlowRead = std::chrono::milliseconds(1);
constexpr int SlowSample = 64;
constexpr int SlowInSample = 16;
}  // namespace

struct ScanWalk::Slot {
    Slot(QString p, int r, std::shared_ptr<const OpenDirectory> up = {})
        : path(std::move(p)), root(r), parent(std::move(up)) {}
    QString path;
    int root = 0;
    std::shared_ptr<const OpenDirectory> parent;  // until a reader takes the slot
    bool done = false;
    bool otherVolume = false;
    DirectoryListing listing;  // once done, unless it failed
    Status failure;
};

// The queue shared by the caller and the readers. Slots are numbered in
// walking order. A slot's subdirectories are queued only when every slot
// before it has queued its own ("frontier"), so the order does not depend on
// which reader finishes first. Condition variables are signalled only when
// someone waits on them: a wake-up per directory would cost more than reading
// the directory.
struct ScanWalk::Shared {
    Shared(FileLister& f, WildcardSet p, bool d, QSet<QString> n)
        : files(f), patterns(std::move(p)), descend(d), notWalked(std::move(n)) {}

    FileLister& files;
    const WildcardSet patterns;
    const bool descend;
    // Mount points below a root (other volumes) and the user's trash.
    const QSet<QString> notWalked;
    qint64 rootSlots = 0;

    std::mutex mutex;
    std::condition_variable workReady;    // readers wait here
    std::condition_variable resultReady;  // the caller waits here
    // Readers to run: the first few, all of them once the disk proves slow.
    // The caller starts them.
    int activeReaders = 0;
    int allReaders = 0;
    int sampled = 0;  // directories of the current sample
    int slowInSample = 0;
    int readersWaiting = 0;
    bool callerWaiting = false;
    std::deque<Slot> queue;
    qint64 base = 0;        // number of the first slot still held
    qint64 nextToTake = 0;  // first slot no reader has taken
    qint64 frontier = 0;    // first slot whose subdirectories are not queued yet
    std::vector<std::optional<quint64>> rootDevice;
    bool cancelled = false;

    qint64 end() const { return base + qint64(queue.size()); }
    Slot& at(qint64 number) { return queue[size_t(number - base)]; }
    bool finished() const { return frontier == end(); }
    bool canTake() const { return nextToTake < end() && nextToTake - base < MaxAhead; }

    void advanceFrontier() {
        while (frontier < end() && at(frontier).done) {
            Slot& slot = at(frontier);
            const bool isRoot = frontier < rootSlots;
            if (!slot.failure) {
                DirectoryListing& listing = slot.listing;
                if (isRoot)
                    rootDevice[size_t(slot.root)] = listing.device;
                if (!isRoot && listing.device != rootDevice[size_t(slot.root)]) {
                    slot.otherVolume = true;
                } else if (descend) {
                    for (QString& sub : listing.subdirectories)
                        if (!notWalked.contains(sub))
                            queue.emplace_back(std::move(sub), slot.root, listing.open);
                }
                listing.subdirectories.clear();
                listing.open.reset();
            }
            ++frontier;
        }
    }

    void read() {
        std::unique_lock lock(mutex);
        for (;;) {
            while (!cancelled && !finished() && !canTake()) {
                ++readersWaiting;
                workReady.wait(lock);
                --readersWaiting;
            }
            if (cancelled || finished()) {
                if (readersWaiting > 0)
                    workReady.notify_all();
                if (callerWaiting)
                    resultReady.notify_one();
                return;
            }
            const qint64 number = nextToTake++;
            Slot& slot = at(number);
            const QString path = slot.path;
            ListingRequest request;
            request.withSubdirectories = descend;
            request.keepOpen = descend;
            request.parent = std::move(slot.parent);
            if (number < rootSlots)
                request.followLink = true;
            else
                request.device = rootDevice[size_t(slot.root)];
            lock.unlock();
            const auto started = std::chrono::steady_clock::now();
            DirectoryListing listing;
            Status failure;
            try {
                auto result = files.listDirectory(path, patterns, request);
                if (result)
                    listing = std::move(result).value();
                else
                    failure = result.failure();
            } catch (const std::bad_alloc&) {
                failure = Failure::of(Err::OutOfMemory);
            }
            const bool slow = std::chrono::steady_clock::now() - started > SlowRead;
            request.parent.reset();  // lets go of the directory above outside the lock
            lock.lock();
            if (activeReaders < allReaders) {
                slowInSample += slow ? 1 : 0;
                if (slowInSample >= SlowInSample) {
                    activeReaders = allReaders;
                } else if (++sampled == SlowSample) {
                    sampled = 0;
                    slowInSample = 0;
                }
            }
            Slot& done = at(number);
            done.listing = std::move(listing);
            done.failure = std::move(failure);
            done.done = true;
            const qint64 frontierBefore = frontier;
            advanceFrontier();
            // The caller is woken for a batch of directories, not for each.
            if (callerWaiting && frontier != frontierBefore &&
                (frontier - base >= WakeBatch || finished()))
                resultReady.notify_one();
            if (readersWaiting > 0 && (canTake() || finished()))
                workReady.notify_all();
        }
    }
};

ScanWalk::ScanWalk(Plan plan, FileLister& files, VolumeService& volumes) : volumes_(volumes) {
    auto patterns = WildcardSet::parse(plan.patternText);
    if (!patterns) {
        Event refused;
        refused.kind = Kind::Refused;
        refused.failure = patterns.failure();
        pending_.push_back(refused);
        ended_ = true;
        rootsReported_ = true;
        return;
    }
    QSet<QString> notWalked;
    if (plan.descend) {
        QStringList roots;
        for (const Volume& v : volumes.volumes())
            roots << v.root;
        notWalked = QSet<QString>(roots.begin(), roots.end());
        for (const QString& trash : files.trashDirectories(roots))
            notWalked.insert(trash);
    }
    shared_ = std::make_shared<Shared>(files, std::move(patterns).value(), plan.descend,
                                       std::move(notWalked));
    for (const QString& given : plan.roots) {
        Root root;
        root.path = QDir::cleanPath(QFileInfo(given).absoluteFilePath());
        root.volume = volumes.volumeOf(root.path);
        if (plan.rootsAreVolumes) {
            root.gone = root.volume != root.path;
            root.volume = root.path;
        }
        if (!root.gone)
            shared_->queue.emplace_back(root.path, int(roots_.size()));
        roots_.push_back(root);
    }
    shared_->rootSlots = qint64(shared_->queue.size());
    shared_->rootDevice.resize(roots_.size());
    shared_->activeReaders = std::max(1, plan.readers);
    shared_->allReaders = std::max(shared_->activeReaders, plan.coldReaders);
    startReaders();
}

// Each thread costs its start and its memory: the readers beyond the first
// few start only once the disk proves slow.
void ScanWalk::startReaders() {
    int wanted = 0;
    {
        std::lock_guard lock(shared_->mutex);
        wanted = shared_->cancelled || shared_->finished() ? 0 : shared_->activeReaders;
    }
    while (int(readers_.size()) < wanted)
        readers_.emplace_back([shared = shared_] { shared->read(); });
}

ScanWalk::~ScanWalk() {
    if (shared_) {
        {
            std::lock_guard lock(shared_->mutex);
            shared_->cancelled = true;
        }
        shared_->workReady.notify_all();
    }
    for (std::thread& reader : readers_)
        reader.join();
}

ScanWalk::Event ScanWalk::next() {
    for (;;) {
        if (auto event = next(std::chrono::hours(1)))
            return *std::move(event);
    }
}

std::optional<ScanWalk::Event> ScanWalk::next(std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (!pending_.empty()) {
            Event event = std::move(pending_.front());
            pending_.pop_front();
            return event;
        }
        if (fileIndex_ < currentFiles_.size()) {
            Event event;
            event.kind = Kind::File;
            event.path = currentDir_;
            event.file = std::move(currentFiles_[fileIndex_++]);
            return event;
        }
        if (ended_)
            return Event{};
        if (!takeSlot(deadline))
            return std::nullopt;
    }
}

// Moves the next walked directory (or the end) into pending_ and
// currentFiles_; false when the readers did not deliver it in time. Takes
// every directory the readers have finished in one go, to keep the lock free.
bool ScanWalk::takeSlot(std::chrono::steady_clock::time_point deadline) {
    Shared& s = *shared_;
    if (takenIndex_ == taken_.size()) {
        startReaders();
        taken_.clear();
        takenIndex_ = 0;
        std::unique_lock lock(s.mutex);
        const auto wait = [&](auto ready) {
            s.callerWaiting = true;
            const bool got = s.resultReady.wait_until(lock, deadline, ready);
            s.callerWaiting = false;
            return got;
        };
        if (!rootsReported_) {
            // Every root is opened before any directory is walked, so the
            // roots' failures come first.
            if (!wait([&] { return s.frontier >= s.rootSlots; }))
                return false;
            lock.unlock();
            reportRoots();
            return true;
        }
        if (!wait([&] { return s.base < s.frontier || s.finished(); }))
            return false;
        if (s.base == s.frontier) {
            ended_ = true;
            return true;
        }
        takenFirst_ = s.base;
        while (s.base < s.frontier) {
            taken_.push_back(std::move(s.queue.front()));
            s.queue.pop_front();
            ++s.base;
        }
        if (s.readersWaiting > 0)
            s.workReady.notify_all();
    }
    const bool isRoot = takenFirst_ + qint64(takenIndex_) < s.rootSlots;
    Slot slot = std::move(taken_[takenIndex_++]);

    const Root& root = roots_[size_t(slot.root)];
    if (slot.failure) {
        if (!isRoot)
            handleFailure(slot.path, root.volume, *slot.failure);
        return true;
    }
    if (slot.otherVolume || goneVolumes_.contains(root.volume))
        return true;
    DirectoryListing& listing = slot.listing;
    if (listing.permissionDenied)
        ++permissionSkipped_;
    if (currentVolume_ != root.volume) {
        Event cluster;
        cluster.kind = Kind::ClusterSize;
        cluster.path = root.volume;
        cluster.clusterSize = volumes_.allocationUnit(root.volume).valueOr(-1);
        pending_.push_back(cluster);
        currentVolume_ = root.volume;
    }
    Event directory;
    directory.kind = Kind::Directory;
    directory.path = slot.path;
    pending_.push_back(directory);
    currentDir_ = slot.path;
    currentFiles_ = std::move(listing.files);
    fileIndex_ = 0;
    return true;
}

void ScanWalk::reportRoots() {
    rootsReported_ = true;
    qint64 number = 0;
    for (const Root& root : roots_) {
        if (root.gone) {
            handleFailure(root.path, root.volume, Failure::of(Err::DeviceUnavailable));
            continue;
        }
        std::optional<Failure> failure;
        {
            std::lock_guard lock(shared_->mutex);
            failure = shared_->at(number++).failure;
        }
        if (failure)
            handleFailure(root.path, root.volume, *failure);
    }
}

void ScanWalk::handleFailure(const QString& dir, const QString& volume, const Failure& failure) {
    if (goneVolumes_.contains(volume))
        return;
    if (failure.code == Err::PermissionDenied) {
        ++permissionSkipped_;
        return;
    }
    // A directory that vanished may have gone with its whole volume.
    const bool gone = failure.code == Err::DeviceUnavailable ||
                      (failure.code == Err::PathNotFound && !volumes_.allocationUnit(volume).ok());
    Event event;
    event.failure = failure;
    if (gone) {
        goneVolumes_.insert(volume);
        event.kind = Kind::NoDisk;
        event.path = volume;
        event.failure = Failure::of(Err::DeviceUnavailable);
    } else {
        event.kind = Kind::Failed;
        event.path = dir;
    }
    pending_.push_back(event);
}

}  // namespace mv
