#pragma once

#include <QString>

#include "platform/Failure.h"
#include "platform/FileLister.h"

namespace mv {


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
    virtual Status remove(const QString& path, const FileIdentity& seen) = 0;
    // Moves the file into the trash of its volume with the information a file
    // manager needs to restore it. Fails as remove() does, and when no trash
    // can be used for the file.
    virtual Status moveToTrash(const QString& path, const FileIdentity& seen) = 0;
    // Whether a trash can take files from the volume that holds path.
    virtual bool canTrash(const QString& path) = 0;
    // Whether nothing exists at path any more, whatever the attributes of what
    // is there (a link counts as existing). Fails when the check itself fails.
    virtual Result<bool> isGone(const QString& path) = 0;
};

}  // namespace mv
