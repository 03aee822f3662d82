// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/scan/ScanWalk.h"

#include <QDir>
#include <QFileInfo>
#include <condition_variable>
#include <mutex>
#include <new>

#include "core/platform/NativePath.h"

namespace mv {

namespace {
// How many directories the readers may list ahead of the caller.
constexpr qint64 MaxAhead = 4096;
// And how many matched files their listings may hold before the caller takes
// them: where nearly every file matches, the caller (which makes a row of each)
// is far slower than the readers, and the whole tree would wait in memory.
constexpr qint64 MaxFilesAhead = 1024;
// How many finished directories wake a waiting caller (fewer at the end).
constexpr qint64 WakeBatch = 64;
// How often a waiting caller looks whether a volume has stopped answering.
constexpr auto SilenceCheck = std::chrono::milliseconds(100);
// How long a walk that ends waits for its readers before it leaves behind
// those still reading: a healthy disk answers well within it.
constexpr auto ReadersGrace = std::chrono::milliseconds(50);
// When a good share of the directories take this long, they come from the
// disk, not from the cache: then more readers than cores pay off, as each
// mostly waits for the disk. A busy machine makes only a few reads slow.
constexpr auto SlowRead = std::chrono::milliseconds(1);
constexpr int SlowSample = 64;
constexpr int SlowInSample = 16;

// The directories no walk enters, by name: version-control metadata and the
// user's secret stores.
const std::vector<QByteArray> PrivateDirectories{
    ".git", ".hg", ".svn", ".bzr", ".ssh", ".gnupg", ".password-store", "keyrings"};
}  // namespace

// A directory the readers have listed. The directories below it name
// themselves by it and their names in it, and it stays open for them until
// every one of them is read.
struct ScanWalk::Listed {
    explicit Listed(DirectoryListing l) : listing(std::move(l)) {}
    DirectoryListing listing;
    QString path;    // formed by the caller when it enters the directory
    int unread = 0;  // directories below it not read yet (under the mutex)
};

// The directories not to enter (mount points of other volumes, the user's
// trash), as a tree of names, so that a directory is checked by its name
// alone: only the directories on the way to one carry a node.
struct ScanWalk::NotWalked {
    bool self = false;
    std::vector<std::pair<QByteArray, std::unique_ptr<NotWalked>>> below;

    const NotWalked* find(QByteArrayView name) const {
        for (const auto& [n, node] : below)
            if (QByteArrayView(n) == name)
                return node.get();
        return nullptr;
    }
    NotWalked& add(const QByteArray& name) {
        for (auto& [n, node] : below)
            if (n == name)
                return *node;
        below.emplace_back(name, std::make_unique<NotWalked>());
        return *below.back().second;
    }
    // The node of a path, or nothing when no directory to leave out lies
    // inside it.
    const NotWalked* at(const QByteArray& path) const {
        const NotWalked* node = this;
        for (const QByteArray& name : path.split('/'))
            if (node && !name.isEmpty())
                node = node->find(name);
        return node;
    }
};

struct ScanWalk::Slot {
    Slot(std::shared_ptr<Listed> up, quint32 n, int r, const NotWalked* inside)
        : parent(std::move(up)), name(n), root(r), notWalked(inside) {}
    std::shared_ptr<Listed> parent;  // none for a root
    quint32 name = 0;                // in the parent's listing
    int root = 0;
    const NotWalked* notWalked = nullptr;  // what lies inside, to leave out
    bool taken = false;                    // by the reader whose heartbeat is heard
    std::shared_ptr<const Heartbeat> heard;
    bool done = false;
    bool silent = false;  // given up on: its volume did not answer
    bool otherVolume = false;
    std::shared_ptr<Listed> listed;  // once done, unless it failed
    std::unique_ptr<Failure> failure;
};

// The queue shared by the caller and the readers. Slots are numbered in
// walking order. A slot's subdirectories are queued only when every slot
// before it has queued its own ("frontier"), so the order does not depend on
// which reader finishes first. Condition variables are signalled only when
// someone waits on them: a wake-up per directory would cost more than reading
// the directory.
struct ScanWalk::Shared {
    Shared(FileLister& f, VolumeService& v, WildcardSet p, bool d)
        : files(f), volumes(v), patterns(std::move(p)), descend(d) {}

    FileLister& files;
    VolumeService& volumes;
    const WildcardSet patterns;
    const bool descend;
    NotWalked notWalked;
    std::vector<QByteArray> rootPaths;
    std::vector<QString> rootVolumes;
    qint64 rootSlots = 0;
    // Directories to leave out that the walk may meet under other names: the
    // first reader resolves them before any directory is read.
    QStringList toResolve;
    std::once_flag resolved;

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
    // Directories past the frontier whose subdirectories are queued one at a
    // time, as readers need them: a whole level queued at once would hold a
    // slot for every directory of it.
    struct Unqueued {
        std::shared_ptr<Listed> listed;
        size_t next = 0;  // in listed's subdirectories; never one to leave out
        int root = 0;
        const NotWalked* notWalked = nullptr;
    };
    std::deque<Unqueued> unqueued;
    qint64 filesAhead = 0;  // matched files of the listed slots the caller has not taken
    std::vector<std::optional<quint64>> rootDevice;
    std::vector<qint64> rootCluster;  // allocation unit, read with the root
    std::vector<char> rootSilent;     // the root's volume did not answer
    int readersLeft = 0;              // reader threads not ended yet
    std::condition_variable readersEnded;
    bool cancelled = false;

    qint64 end() const { return base + qint64(queue.size()); }
    Slot& at(qint64 number) { return queue[size_t(number - base)]; }
    bool finished() const { return frontier == end() && unqueued.empty(); }
    bool filesFull() const { return filesAhead >= MaxFilesAhead; }
    // The first slot no reader has taken: the caller may have taken slots
    // past nextToTake that it gave up on before any reader came to them.
    qint64 firstUntaken() const { return std::max(nextToTake, base); }
    bool canTake() const {
        const qint64 next = firstUntaken();
        return (next < end() || !unqueued.empty()) && next - base < MaxAhead && !filesFull();
    }

    // What lies inside the subdirectory at `name` of a directory, to leave
    // out; itself when it is to be left out whole.
    static const NotWalked* inside(const NotWalked* notWalked, const DirectoryListing& listing,
                                   quint32 name) {
        return notWalked ? notWalked->find(listing.name(name)) : nullptr;
    }
    static bool leftOut(const NotWalked* node) { return node && node->self; }
    static void skipLeftOut(Unqueued& u) {
        const DirectoryListing& listing = u.listed->listing;
        while (u.next < listing.subdirectories.size() &&
               leftOut(inside(u.notWalked, listing, listing.subdirectories[u.next])))
            ++u.next;
    }

    // Queues the next subdirectory waiting in unqueued.
    void queueNext() {
        Unqueued& u = unqueued.front();
        const DirectoryListing& listing = u.listed->listing;
        const quint32 name = listing.subdirectories[u.next++];
        queue.emplace_back(u.listed, name, u.root, inside(u.notWalked, listing, name));
        skipLeftOut(u);
        if (u.next == listing.subdirectories.size())
            unqueued.pop_front();
    }

    void advanceFrontier() {
        while (frontier < end() && at(frontier).done) {
            Slot& slot = at(frontier);
            const bool isRoot = frontier < rootSlots;
            if (slot.listed) {
                Listed& listed = *slot.listed;
                DirectoryListing& listing = listed.listing;
                if (isRoot)
                    rootDevice[size_t(slot.root)] = listing.device;
                if (!isRoot && listing.device != rootDevice[size_t(slot.root)]) {
                    slot.otherVolume = true;
                } else if (descend && listing.open) {
                    for (quint32 name : listing.subdirectories)
                        if (!leftOut(inside(slot.notWalked, listing, name)))
                            ++listed.unread;
                    if (listed.unread > 0) {
                        Unqueued waiting{slot.listed, 0, slot.root, slot.notWalked};
                        skipLeftOut(waiting);
                        unqueued.push_back(std::move(waiting));
                    }
                }
            }
            ++frontier;
        }
    }

    void addNotWalked(const QString& dir) {
        NotWalked* node = &notWalked;
        for (const QByteArray& name : toNativePath(dir).split('/'))
            if (!name.isEmpty())
                node = &node->add(name);
        node->self = true;
    }

    void resolveNotWalked() {
        QStringList found;
        for (const QString& dir : toResolve)
            if (const QString r = files.resolvedDirectory(dir); !r.isEmpty() && r != dir)
                found << r;
        if (found.isEmpty())
            return;
        std::lock_guard lock(mutex);
        for (const QString& dir : found)
            addNotWalked(dir);
        // No root is read before this: their slots are still queued.
        for (qint64 n = base; n < std::min(rootSlots, end()); ++n)
            at(n).notWalked = notWalked.at(rootPaths[size_t(at(n).root)]);
    }

    void read() {
        std::call_once(resolved, [this] { resolveNotWalked(); });
        std::unique_ptr<OpenDirectory> closing;  // let go of outside the lock
        const auto heartbeat = std::make_shared<Heartbeat>();
        std::unique_lock lock(mutex);
        for (;;) {
            if (closing) {
                lock.unlock();
                closing.reset();
                lock.lock();
            }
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
                if (--readersLeft == 0)
                    readersEnded.notify_all();
                return;
            }
            closing = readNext(lock, heartbeat);
        }
    }

    // Reads the next slot no one has taken, letting go of the lock meanwhile;
    // answers the directory above it once no directory below it is left to
    // read, to be closed outside the lock.
    std::unique_ptr<OpenDirectory> readNext(std::unique_lock<std::mutex>& lock,
                                            const std::shared_ptr<Heartbeat>& heartbeat) {
        std::unique_ptr<OpenDirectory> closing;
        nextToTake = firstUntaken();
        if (nextToTake == end())
            queueNext();
        const qint64 number = nextToTake++;
        Slot& slot = at(number);
        // Held for the reading: a slot given up on may be gone before it ends.
        const std::shared_ptr<Listed> up = slot.parent;
        const int root = slot.root;
        if (slot.done || rootSilent[size_t(root)]) {
            // Its volume does not answer: not read, so as not to wait on it.
            if (up && --up->unread == 0)
                closing = std::move(up->listing.open);
            if (!slot.done) {
                slot.done = slot.silent = true;
                advanceFrontier();
                if (callerWaiting)
                    resultReady.notify_one();
                if (readersWaiting > 0 && (canTake() || finished()))
                    workReady.notify_all();
            }
            return closing;
        }
        slot.taken = true;
        heartbeat->beat();
        slot.heard = heartbeat;
        const QString volume = rootVolumes[size_t(root)];
        ListingRequest request;
        request.withSubdirectories = descend;
        request.keepOpen = descend;
        request.notEntered = &PrivateDirectories;
        request.heartbeat = heartbeat.get();
        if (up)
            request.device = rootDevice[size_t(slot.root)];
        else
            request.followLink = true;
        const DirectoryRef dir = up ? DirectoryRef(*up->listing.open, up->listing.name(slot.name))
                                    : DirectoryRef(rootPaths[size_t(root)]);
        lock.unlock();
        const auto started = std::chrono::steady_clock::now();
        std::shared_ptr<Listed> listed;
        std::unique_ptr<Failure> failure;
        try {
            auto result = files.listDirectory(dir, patterns, request);
            if (result)
                listed = std::make_shared<Listed>(std::move(result).value());
            else
                failure = std::make_unique<Failure>(result.failure());
        } catch (const std::bad_alloc&) {
            failure = std::make_unique<Failure>(Failure::of(Err::OutOfMemory));
        }
        // A directory that vanished may have gone with its whole volume.
        if (failure && failure->code == Err::PathNotFound && !volumes.allocationUnit(volume).ok())
            *failure = Failure::of(Err::DeviceUnavailable);
        const qint64 cluster = !up && listed ? volumes.allocationUnit(volume).valueOr(-1) : 0;
        const bool slow = std::chrono::steady_clock::now() - started > SlowRead;
        lock.lock();
        if (activeReaders < allReaders) {
            slowInSample += slow ? 1 : 0;
            if (slowInSample >= SlowInSample) {
                activeReaders = allReaders;
                // Started by the caller, at once: each of them would
                // be waiting for the disk already.
                if (callerWaiting)
                    resultReady.notify_one();
            } else if (++sampled == SlowSample) {
                sampled = 0;
                slowInSample = 0;
            }
        }
        if (up && --up->unread == 0)
            closing = std::move(up->listing.open);
        // Given up on while it was read: too late to count.
        if (number < base || at(number).done)
            return closing;
        Slot& done = at(number);
        if (!up && listed)
            rootCluster[size_t(root)] = cluster;
        if (listed)
            filesAhead += qint64(listed->listing.files.size());
        done.listed = std::move(listed);
        done.failure = std::move(failure);
        done.done = true;
        const qint64 frontierBefore = frontier;
        advanceFrontier();
        // The caller is woken for a batch of directories, not for each,
        // or when the readers wait for it to take what they listed.
        if (callerWaiting && frontier != frontierBefore &&
            (frontier - base >= WakeBatch || finished() || filesFull()))
            resultReady.notify_one();
        if (readersWaiting > 0 && (canTake() || finished()))
            workReady.notify_all();
        return closing;
    }
};

ScanWalk::ScanWalk(Plan plan, FileLister& files, VolumeService& volumes)
    : answerWithin_(plan.answerWithin) {
    auto patterns = WildcardSet::parse(plan.patterns);
    if (!patterns) {
        Event refused;
        refused.kind = Kind::Refused;
        refused.failure = patterns.failure();
        pending_.push_back(refused);
        ended_ = true;
        rootsReported_ = true;
        return;
    }
    shared_ = std::make_shared<Shared>(files, volumes, std::move(patterns).value(), plan.descend);
    Shared& s = *shared_;
    // The mount table alone tells the roots' volumes.
    QStringList walked;
    for (const QString& given : plan.roots) {
        Root root;
        root.path = QDir::cleanPath(QFileInfo(given).absoluteFilePath());
        root.volume = volumes.volumeOf(root.path);
        if (plan.rootsAreVolumes) {
            root.gone = root.volume != root.path;
            root.volume = root.path;
        }
        if (!root.gone && !walked.contains(root.volume))
            walked << root.volume;
        roots_.push_back(root);
    }
    if (plan.descend) {
        for (const Volume& v : volumes.volumes())
            s.addNotWalked(v.root);
        const QStringList trash = files.trashDirectories(walked);
        for (const QString& dir : trash)
            s.addNotWalked(dir);
        // The home trash may be met under another name where a link leads to
        // it; it is looked for only on a walked volume.
        if (!trash.isEmpty() && walked.contains(volumes.volumeOf(trash.first())))
            s.toResolve << trash.first();
    }
    for (size_t r = 0; r < roots_.size(); ++r) {
        s.rootPaths.push_back(toNativePath(roots_[r].path));
        s.rootVolumes.push_back(roots_[r].volume);
        if (!roots_[r].gone)
            s.queue.emplace_back(nullptr, 0, int(r), s.notWalked.at(s.rootPaths.back()));
    }
    s.rootSlots = qint64(s.queue.size());
    s.rootDevice.resize(roots_.size());
    s.rootCluster.resize(roots_.size(), -1);
    s.rootSilent.resize(roots_.size(), 0);
    s.activeReaders = std::max(1, plan.readers);
    s.allReaders = std::max(s.activeReaders, plan.coldReaders);
    startReaders();
}

// Each thread costs its start and its memory: the readers beyond the first
// few start only once the disk proves slow.
void ScanWalk::startReaders() {
    std::lock_guard lock(shared_->mutex);
    const int wanted = shared_->cancelled || shared_->finished() ? 0 : shared_->activeReaders;
    while (int(readers_.size()) < wanted) {
        readers_.emplace_back([shared = shared_] { shared->read(); });
        ++shared_->readersLeft;
    }
}

ScanWalk::~ScanWalk() {
    bool allEnded = true;
    if (shared_) {
        std::unique_lock lock(shared_->mutex);
        shared_->cancelled = true;
        shared_->workReady.notify_all();
        allEnded = shared_->readersEnded.wait_for(lock, ReadersGrace,
                                                  [&] { return shared_->readersLeft == 0; });
    }
    // A reader that waits on a volume that does not answer may never end: it
    // is left behind, holding only what it shares with the walk.
    for (std::thread& reader : readers_) {
        if (allEnded)
            reader.join();
        else
            reader.detach();
    }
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
        if (current_ && fileIndex_ < current_->listing.files.size()) {
            const DirectoryListing& listing = current_->listing;
            const DirectoryListing::File& file = listing.files[fileIndex_++];
            Event event;
            event.kind = Kind::File;
            event.path = currentDir_;
            event.file = {listing.decodedName(file.name), file.stat};
            return event;
        }
        if (ended_)
            return Event{};
        if (!takeSlot(deadline))
            return std::nullopt;
    }
}

// Gives up on the directories at the head of the walk whose volume has not
// answered for answerWithin_, or is known not to answer: the walk goes on
// without them, and a reader takes the place of the one left waiting. Under
// the mutex.
void ScanWalk::giveUpOnSilentVolumes() {
    Shared& s = *shared_;
    const auto now = std::chrono::steady_clock::now();
    bool gaveUp = false;
    while (s.frontier < s.end()) {
        Slot& slot = s.at(s.frontier);
        const bool known = s.rootSilent[size_t(slot.root)] != 0;
        if (!known && !(slot.taken && now - slot.heard->last() >= answerWithin_))
            break;
        if (!known) {
            const QString& volume = roots_[size_t(slot.root)].volume;
            for (size_t r = 0; r < roots_.size(); ++r)
                if (roots_[r].volume == volume)
                    s.rootSilent[r] = 1;
        }
        if (slot.taken) {
            ++s.activeReaders;
            s.allReaders = std::max(s.allReaders, s.activeReaders);
        }
        slot.done = slot.silent = true;
        s.advanceFrontier();
        gaveUp = true;
    }
    if (gaveUp && s.readersWaiting > 0)
        s.workReady.notify_all();
}

// Moves the next walked directory (or the end) into pending_ and
// current_; false when the readers did not deliver it in time. Takes
// every directory the readers have finished in one go, to keep the lock free.
bool ScanWalk::takeSlot(std::chrono::steady_clock::time_point deadline) {
    Shared& s = *shared_;
    if (takenIndex_ == taken_.size()) {
        startReaders();
        taken_.clear();
        takenIndex_ = 0;
        std::unique_lock lock(s.mutex);
        const auto moreReaders = [&] {
            return s.activeReaders > int(readers_.size()) && !s.cancelled && !s.finished();
        };
        const auto wait = [&](auto ready) {
            for (;;) {
                giveUpOnSilentVolumes();
                if (ready())
                    return true;
                if (moreReaders()) {
                    lock.unlock();
                    startReaders();
                    lock.lock();
                    continue;
                }
                const auto now = std::chrono::steady_clock::now();
                if (now >= deadline)
                    return false;
                s.callerWaiting = true;
                s.resultReady.wait_until(lock, std::min(deadline, now + SilenceCheck),
                                         [&] { return ready() || moreReaders(); });
                s.callerWaiting = false;
            }
        };
        if (!rootsReported_) {
            // Every root is opened before any directory is walked, so the
            // roots' failures come first.
            if (!wait([&] { return s.frontier >= s.rootSlots; }))
                return false;
            for (qint64 n = s.base; n < s.rootSlots; ++n)
                roots_[size_t(s.at(n).root)].clusterSize = s.rootCluster[size_t(s.at(n).root)];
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
            if (const auto& listed = s.queue.front().listed)
                s.filesAhead -= qint64(listed->listing.files.size());
            taken_.push_back(std::move(s.queue.front()));
            s.queue.pop_front();
            ++s.base;
        }
        if (s.readersWaiting > 0)
            s.workReady.notify_all();
    }
    const bool isRoot = takenFirst_ + qint64(takenIndex_) < s.rootSlots;
    Slot slot = std::move(taken_[takenIndex_++]);
    // The directory just walked stays for the directories below it, which need
    // only its path and their names: its files go now.
    if (current_)
        std::vector<DirectoryListing::File>().swap(current_->listing.files);
    current_.reset();

    const Root& root = roots_[size_t(slot.root)];
    const auto path = [&] {
        if (!slot.parent)
            return root.path;
        const QString& up = slot.parent->path;
        const QString name = slot.parent->listing.decodedName(slot.name);
        return up.endsWith(QLatin1Char('/')) ? up + name : up + QLatin1Char('/') + name;
    };
    // The roots' failures are reported before. Directories of a volume that
    // stopped answering are left out, even those read before it stopped.
    if (slot.silent || silentVolumes_.contains(root.volume)) {
        if (!isRoot)
            noteSilent(root.volume);
        return true;
    }
    if (slot.failure) {
        if (!isRoot)
            handleFailure(path(), root.volume, *slot.failure);
        return true;
    }
    if (slot.otherVolume || goneVolumes_.contains(root.volume))
        return true;
    Listed& listed = *slot.listed;
    if (listed.listing.permissionDenied)
        ++permissionSkipped_;
    notEntered_ += listed.listing.notEntered;
    if (currentVolume_ != root.volume) {
        Event cluster;
        cluster.kind = Kind::ClusterSize;
        cluster.path = root.volume;
        cluster.clusterSize = root.clusterSize;
        pending_.push_back(cluster);
        currentVolume_ = root.volume;
    }
    listed.path = path();
    Event directory;
    directory.kind = Kind::Directory;
    directory.path = listed.path;
    pending_.push_back(directory);
    currentDir_ = listed.path;
    current_ = std::move(slot.listed);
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
        bool silent = false;
        {
            std::lock_guard lock(shared_->mutex);
            const Slot& slot = shared_->at(number++);
            silent = slot.silent;
            if (slot.failure)
                failure = *slot.failure;
        }
        if (silent)
            noteSilent(root.volume);
        else if (failure)
            handleFailure(root.path, root.volume, *failure);
    }
}

void ScanWalk::noteSilent(const QString& volume) {
    ++notAnswered_;
    if (silentVolumes_.contains(volume) || goneVolumes_.contains(volume))
        return;
    silentVolumes_.insert(volume);
    Event event;
    event.kind = Kind::NotAnswering;
    event.path = volume;
    event.failure = Failure::of(Err::DeviceUnavailable);
    pending_.push_back(event);
}

void ScanWalk::handleFailure(const QString& dir, const QString& volume, const Failure& failure) {
    if (goneVolumes_.contains(volume))
        return;
    if (failure.code == Err::PermissionDenied) {
        ++permissionSkipped_;
        return;
    }
    Event event;
    event.failure = failure;
    if (failure.code == Err::DeviceUnavailable) {
        goneVolumes_.insert(volume);
        event.kind = Kind::NoDisk;
        event.path = volume;
    } else {
        event.kind = Kind::Failed;
        event.path = dir;
    }
    pending_.push_back(event);
}

}  // namespace mv
