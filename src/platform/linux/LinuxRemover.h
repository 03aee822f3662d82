#pragma once

#include "platform/Removal.h"

namespace mv {

// Removal through directory descriptors opened without following links; the
// trash is the freedesktop.org one (LinuxTrash.h).
class LinuxRemover : public FileRemover {
  public:
    Status remove(const QString& path, const FileIdentity& seen) override;
    Status moveToTrash(const QString& path, const FileIdentity& seen) override;
    bool canTrash(const QString& path) override;
    Result<bool> isGone(const QString& path) override;
};

}  // namespace mv
