// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include "core/platform/FileLister.h"

namespace mv {

// Reads directories with getdents64 on a descriptor opened without following
// links (a walked directory relative to the one above it), matches names
// before anything else is asked, and stats only the matches (without
// following links). Stateless, so one instance serves several reading threads.
class LinuxFileLister : public FileLister {
  public:
    // Directories kept open for the walk hold at most a quarter of the
    // descriptors the process may open; beyond that (or the budget given), a
    // directory is opened by its path and accepted only when its parent is
    // the directory that was read.
    LinuxFileLister();
    explicit LinuxFileLister(int descriptorBudget);
    ~LinuxFileLister() override;

    Result<QStringList> subdirectories(const QString& dir) override;
    Result<QStringList> matchingFiles(const QString& dir, const QString& patternText) override;
    Result<FileStat> stat(const QString& path) override;
    using FileLister::listDirectory;
    Result<DirectoryListing> listDirectory(const DirectoryRef& dir, const WildcardSet& patterns,
                                           const ListingRequest& request) override;
    bool isDirectory(const QString& path) override;
    QStringList trashDirectories(const QStringList& volumeRoots) override;
    QString resolvedDirectory(const QString& path) override;

    struct Budget;

  private:
    std::shared_ptr<Budget> budget_;
};

}  // namespace mv
