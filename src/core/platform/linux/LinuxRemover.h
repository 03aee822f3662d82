#pragma once

#include "core/platform/Removal.h"

namespace mv {

// Removal through directory descriptors opened without following links; the
// trash is the freedesktop.org one (LinuxTrash.h).
class LinuxRemover : public FileRemover {
  public:
    RemovalOutcome remove(const QString& path, const FileIdentity& seen) override;
    RemovalOutcome moveToTrash(const QString& path, const FileIdentity& seen) override;
    // Files go in batches: the .trashinfo files of a batch are flushed to disk
    // at once before any of its files moves.
    QList<RemovalOutcome> moveAllToTrash(const QList<RemovalRequest>& files,
                                         const std::function<void(int done)>& progress) override;
    bool canTrash(const QString& path) override;
};

}  // namespace mv
