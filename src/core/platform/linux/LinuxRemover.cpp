#include "core/platform/linux/LinuxRemover.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "core/platform/linux/LinuxTrash.h"
#include "core/platform/linux/ListedFile.h"

namespace mv {

namespace {

// The outcome of a step on a listed file whose directory is open: after a
// failure, whether its entry is gone is asked of that same directory.
RemovalOutcome outcomeOf(const ListedFile& file, Status failure) {
    if (!failure)
        return {};
    struct stat st {};
    if (::fstatat(file.dir.get(), file.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return {std::move(failure), false};
    if (errno == ENOENT)
        return {std::move(failure), true};
    return {std::move(failure), false, errnoFailureAt(errno, file.path)};
}

}  // namespace

RemovalOutcome LinuxRemover::remove(const QString& path, const FileIdentity& seen) {
    auto file = openListedDirectory(path, seen);
    if (!file)
        return file.failure();
    Status failure = checkStillListed(*file);
    if (!failure && ::unlinkat(file->dir.get(), file->name.constData(), 0) != 0)
        failure = errnoFailureAt(errno, path);
    return outcomeOf(*file, std::move(failure));
}

RemovalOutcome LinuxRemover::moveToTrash(const QString& path, const FileIdentity& seen) {
    return moveAllToTrash({{path, seen}}, {}).constFirst();
}

QList<RemovalOutcome> LinuxRemover::moveAllToTrash(const QList<RemovalRequest>& files,
                                                   const std::function<void(int done)>& progress) {
    // Each file of a batch holds its directory open until it has moved.
    constexpr qsizetype Batch = 256;
    struct Step {
        std::optional<ListedFile> file;
        RemovalOutcome failure;  // before the file's directory was reached
        Status claimFailure;
        trash::Claim claim;
    };
    QList<RemovalOutcome> outcomes;
    outcomes.reserve(files.size());
    trash::Run run;
    for (qsizetype first = 0; first < files.size(); first += Batch) {
        std::vector<Step> steps(size_t(qMin(Batch, files.size() - first)));
        for (size_t i = 0; i < steps.size(); ++i) {
            const RemovalRequest& request = files[first + qsizetype(i)];
            Step& step = steps[i];
            auto file = openListedDirectory(request.path, request.seen);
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
        run.flush();
        for (Step& step : steps) {
            if (!step.file)
                outcomes.append(step.failure);
            else if (step.claimFailure)
                outcomes.append(outcomeOf(*step.file, step.claimFailure));
            else
                outcomes.append(outcomeOf(*step.file, run.move(*step.file, step.claim)));
            if (progress)
                progress(int(outcomes.size()));
        }
    }
    return outcomes;
}

bool LinuxRemover::canTrash(const QString& path) {
    return trash::canTake(path);
}

}  // namespace mv
