// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/linux/LinuxRemover.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/platform/linux/LinuxTrash.h"
#include "core/platform/linux/ListedFile.h"
#include "core/platform/linux/StatIdentity.h"

namespace mv {

namespace {

// Files between two batchDone() calls of a deletion.
constexpr qsizetype DeleteBatch = 256;
// Files whose .trashinfo files are flushed together.
constexpr qsizetype MostTrashBatch = 256;
// Descriptors left to the rest of the program (the log, the trash's
// directories, the window system) while a trash batch holds its directories.
constexpr qsizetype DescriptorReserve = 24;

// How many files a trash batch may hold: each keeps its directory open until
// it has moved, and a low descriptor limit must not fail the run.
qsizetype trashBatchSize() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return MostTrashBatch;
    qsizetype open = 0;
    if (DIR* fds = ::opendir("/proc/self/fd")) {
        while (::readdir(fds))
            ++open;
        ::closedir(fds);
    }
    return std::clamp<qsizetype>(qsizetype(limit.rlim_cur) - open - DescriptorReserve, 1,
                                 MostTrashBatch);
}

// The change times that the run itself gave to files it has not removed: the
// removal of one hard link changes the file that the others still name.
class OwnChanges {
  public:
    FileIdentity adjusted(FileIdentity seen) const {
        const auto known = changed_.find({seen.device, seen.inode});
        if (known != changed_.end())
            seen.changedNs = known->second;
        return seen;
    }
    // inode: the file, opened before one of its links went.
    void record(const FileDescriptor& inode) {
        struct stat st {};
        if (inode.get() >= 0 && ::fstat(inode.get(), &st) == 0)
            changed_[{quint64(st.st_dev), quint64(st.st_ino)}] = nanoseconds(st.st_ctim);
    }

  private:
    std::map<std::pair<quint64, quint64>, qint64> changed_;
};

// The outcome of a step on a listed file whose directory is open: after a
// failure, whether its entry is gone is asked of that same directory.
RemovalOutcome outcomeOf(const ListedFile& file, Status failure, quint64 links) {
    RemovalOutcome outcome;
    if (failure) {
        struct stat st {};
        if (::fstatat(file.dir.get(), file.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            outcome = {std::move(failure), false};
        else if (errno == ENOENT)
            outcome = {std::move(failure), true};
        else
            outcome = {std::move(failure), false, errnoFailureAt(errno, file.path)};
    }
    outcome.freesSpace = links <= 1;
    return outcome;
}

// Opens the file itself where another link to it stays, so that its new change
// time can be read once this link is gone.
FileDescriptor openWhenLinked(const ListedFile& file, quint64 links) {
    if (links <= 1)
        return FileDescriptor();
    return FileDescriptor(
        ::openat(file.dir.get(), file.name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
}

// Nothing when the observer ended the run before the file went.
std::optional<RemovalOutcome> deleteOne(const RemovalRequest& request, qsizetype index,
                                        OwnChanges& own, RemovalObserver& observer) {
    observer.starting(index);
    auto file = openListedDirectory(request.path, own.adjusted(request.seen));
    if (!file)
        return file.failure();
    quint64 links = 1;
    Status failure = checkStillListed(*file, &links);
    if (!failure) {
        const FileDescriptor inode = openWhenLinked(*file, links);
        if (!observer.aboutToRemove(index))
            return std::nullopt;
        if (::unlinkat(file->dir.get(), file->name.constData(), 0) != 0)
            failure = errnoFailureAt(errno, request.path);
        else
            own.record(inode);
    }
    return outcomeOf(*file, std::move(failure), links);
}

struct TrashStep {
    std::optional<ListedFile> file;
    RemovalOutcome failure;  // before the file's directory was reached
    Status claimFailure;
    trash::Claim claim;
};

// Gives up the claims of steps first and later: the run ends before they move.
void releaseFrom(trash::Run& run, std::vector<TrashStep>& steps, size_t first) {
    for (size_t i = first; i < steps.size(); ++i)
        if (steps[i].file && !steps[i].claimFailure)
            run.release(std::move(steps[i].claim));
}

void trashAll(const QList<RemovalRequest>& files, RemovalObserver& observer) {
    using Step = TrashStep;
    const qsizetype batch = trashBatchSize();
    OwnChanges own;
    trash::Run run;
    for (qsizetype first = 0; first < files.size(); first += batch) {
        std::vector<Step> steps(size_t(qMin(batch, files.size() - first)));
        for (size_t i = 0; i < steps.size(); ++i) {
            const RemovalRequest& request = files[first + qsizetype(i)];
            Step& step = steps[i];
            observer.starting(first + qsizetype(i));
            auto file = openListedDirectory(request.path, own.adjusted(request.seen));
            if (!file) {
                step.failure = file.failure();
                continue;
            }
            step.file = std::move(file).value();
            step.claimFailure = checkStillListed(*step.file);
            if (step.claimFailure)
                continue;
            auto claim = run.claim(*step.file);
            if (claim)
                step.claim = std::move(claim).value();
            else
                step.claimFailure = claim.failure();
        }
        observer.flushing();
        run.flush();
        for (size_t i = 0; i < steps.size(); ++i) {
            Step& step = steps[i];
            RemovalOutcome outcome = step.failure;
            observer.starting(first + qsizetype(i));
            if (step.file) {
                // An earlier file of the batch may have been another link to this one.
                step.file->identity = own.adjusted(step.file->identity);
                quint64 links = 1;
                Status failure = step.claimFailure;
                if (!failure)
                    failure = checkStillListed(*step.file, &links);
                if (!failure) {
                    const FileDescriptor inode = openWhenLinked(*step.file, links);
                    if (!observer.aboutToRemove(first + qsizetype(i))) {
                        releaseFrom(run, steps, i);
                        return;
                    }
                    failure = run.move(*step.file, std::move(step.claim));
                    if (!failure)
                        own.record(inode);
                } else if (!step.claimFailure) {
                    run.release(std::move(step.claim));
                }
                outcome = outcomeOf(*step.file, std::move(failure), links);
                // Its directory is not needed any more.
                step.file.reset();
            }
            observer.fileDone(first + qsizetype(i), outcome);
        }
        observer.batchDone();
    }
}

}  // namespace

void LinuxRemover::removeAll(RemovalKind kind, const QList<RemovalRequest>& files,
                             RemovalObserver& observer) {
    if (kind == RemovalKind::Recycle) {
        trashAll(files, observer);
        return;
    }
    OwnChanges own;
    for (qsizetype i = 0; i < files.size(); ++i) {
        std::optional<RemovalOutcome> outcome = deleteOne(files[i], i, own, observer);
        if (!outcome)
            return;
        observer.fileDone(i, *outcome);
        if ((i + 1) % DeleteBatch == 0 || i + 1 == files.size())
            observer.batchDone();
    }
}

bool LinuxRemover::canTrash(const QString& path) {
    return trash::canTake(path);
}

}  // namespace mv
