#pragma once

#include "platform/FileLister.h"

namespace mv {

// Reads directories with getdents64 on a descriptor opened without following
// links, matches names before anything else is asked, and stats only the
// matches (without following links). Stateless, so one instance serves
// several reading threads.
class LinuxFileLister : public FileLister {
  public:
    Result<QStringList> subdirectories(const QString& dir) override;
    Result<QStringList> matchingFiles(const QString& dir, const QString& patternText) override;
    Result<FileStat> stat(const QString& path) override;
    Result<DirectoryListing> listDirectory(const QString& dir, const WildcardSet& patterns,
                                           const ListingRequest& request) override;
    bool isDirectory(const QString& path) override;
};

}  // namespace mv
