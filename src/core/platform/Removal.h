#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "core/platform/Failure.h"
#include "core/platform/FileLister.h"

namespace mv {

// What became of one file handed to the remover. Read like a Status: true
// when the file was not removed.
struct RemovalOutcome {
    Status failure;  // why the file was not removed; empty when it was
    // Whether the entry is no longer there: true when removed; after a failure,
    // true only when a check that follows no link, made in the directory the
    // remover worked in, found no entry of that name.
    bool gone = true;
    Status checkFailure;  // why that check could not tell, when it failed

    RemovalOutcome() = default;
    // A failure before any directory was reached: nothing can be told.
    RemovalOutcome(Failure f) : failure(std::move(f)), gone(false) {}
    RemovalOutcome(Status f, bool isGone, Status check = {})
        : failure(std::move(f)), gone(isGone), checkFailure(std::move(check)) {}

    operator const Status&() const { return failure; }
    explicit operator bool() const { return failure.has_value(); }
    const Failure* operator->() const { return &*failure; }
};

// One file for a removal: its path and the file the scan saw there.
struct RemovalRequest {
    QString path;
    FileIdentity seen;
};

// Removes listed files, for good or into the desktop trash. Paths are absolute.
// No symbolic link is followed in any component of a path: a path that now
// leads through a link, or whose last component is no longer the file the scan
// saw, is left alone and the call fails. A listed symbolic link is removed
// itself.
class FileRemover {
  public:
    virtual ~FileRemover() = default;
    // Fails with 53 when the file is gone, 76 when a directory of the path is
    // missing or has become a link, 75 when the path names another file now.
    virtual RemovalOutcome remove(const QString& path, const FileIdentity& seen) = 0;
    // Moves the file into the trash of its volume with the information a file
    // manager needs to restore it. Fails as remove() does, and when no trash
    // can be used for the file.
    virtual RemovalOutcome moveToTrash(const QString& path, const FileIdentity& seen) = 0;
    // Moves each file into the trash as moveToTrash() does, in order, and
    // calls progress with the number done after each. A remover may do the
    // work of several files together, so long as each file's outcome holds.
    virtual QList<RemovalOutcome> moveAllToTrash(const QList<RemovalRequest>& files,
                                                 const std::function<void(int done)>& progress) {
        QList<RemovalOutcome> outcomes;
        for (const RemovalRequest& file : files) {
            outcomes.append(moveToTrash(file.path, file.seen));
            if (progress)
                progress(int(outcomes.size()));
        }
        return outcomes;
    }
    // Whether a trash can take files from the volume that holds path.
    virtual bool canTrash(const QString& path) = 0;
};

}  // namespace mv
