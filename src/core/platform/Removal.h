// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>

#include "core/platform/Failure.h"
#include "core/platform/FileLister.h"

namespace mv {

// The two removal runs: for good ("&Delete") or into the trash ("Recycle &Bin").
enum class RemovalKind { Delete, Recycle };

// What became of one file handed to the remover. Read like a Status: true
// when the file was not removed.
struct RemovalOutcome {
    Status failure;  // why the file was not removed; empty when it was
    // Whether the entry is no longer there: true when removed; after a failure,
    // true only when a check that follows no link, made in the directory the
    // remover worked in, found no entry of that name.
    bool gone = true;
    Status checkFailure;  // why that check could not tell, when it failed
    // Whether the removal freed the file's space (in the trash: will free it
    // when the trash is emptied): false while another hard link to the file
    // stays.
    bool freesSpace = true;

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

// Hears a removal run as it goes.
class RemovalObserver {
  public:
    virtual ~RemovalObserver() = default;
    // The remover turns to the file at index: its directory is opened next.
    virtual void starting(qsizetype index) { Q_UNUSED(index); }
    // The remover waits until the disk has written what the files before
    // the next starting() need: on a busy disk that may take long.
    virtual void flushing() {}
    // The file at index was found to be the listed file and goes next: what
    // the observer records of it now is on record even when the process dies
    // right after the file went. False ends the run here: this file and the
    // ones after it stay, and nothing more is reported.
    virtual bool aboutToRemove(qsizetype index) {
        Q_UNUSED(index);
        return true;
    }
    // Right after the file at index was handled, before the next one is.
    virtual void fileDone(qsizetype index, const RemovalOutcome& outcome) = 0;
    // After each batch of files, before the next batch starts: what the
    // observer wrote of the batch belongs on disk now.
    virtual void batchDone() {}
};

// Removes listed files, for good or into the desktop trash. Paths are absolute.
// No symbolic link is followed in any component of a path: a path that now
// leads through a link, or whose last component is no longer the file the scan
// saw (another file, or the same one changed since), is left alone and the
// call fails. A listed symbolic link is removed itself.
class FileRemover {
  public:
    virtual ~FileRemover() = default;
    // Removes each file in order, in batches. Fails a file with 53 when it is
    // gone, 76 when a directory of its path is missing or has become a link,
    // 75 when the path names another file now; into the trash also when no
    // trash can be used for the file. A run that removes one hard link of a
    // file and then another counts the second as the file the scan saw.
    virtual void removeAll(RemovalKind kind, const QList<RemovalRequest>& files,
                           RemovalObserver& observer) = 0;
    // Whether a trash can take files from the volume that holds path.
    virtual bool canTrash(const QString& path) = 0;

    // One file, for good or into the trash of its volume.
    RemovalOutcome remove(const QString& path, const FileIdentity& seen) {
        return removeOne(RemovalKind::Delete, path, seen);
    }
    RemovalOutcome moveToTrash(const QString& path, const FileIdentity& seen) {
        return removeOne(RemovalKind::Recycle, path, seen);
    }

  private:
    RemovalOutcome removeOne(RemovalKind kind, const QString& path, const FileIdentity& seen) {
        struct Kept : RemovalObserver {
            RemovalOutcome outcome;
            void fileDone(qsizetype, const RemovalOutcome& done) override { outcome = done; }
        } kept;
        removeAll(kind, {{path, seen}}, kept);
        return kept.outcome;
    }
};

}  // namespace mv
