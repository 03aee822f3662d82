// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/platform/Removal.h"

namespace mv {

// Removal through directory descriptors opened without following links; the
// trash is the freedesktop.org one (LinuxTrash.h). Files go in batches; into
// the trash, the .trashinfo files of a batch are flushed to disk at once
// before any of its files moves, and a batch holds no more directories open
// than the descriptor limit leaves room for.
class LinuxRemover : public FileRemover {
  public:
    void removeAll(RemovalKind kind, const QList<RemovalRequest>& files,
                   RemovalObserver& observer) override;
    bool canTrash(const QString& path) override;
};

}  // namespace mv
