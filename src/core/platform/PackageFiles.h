// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <memory>

#include "core/platform/FileLister.h"
#include "core/platform/Wildcard.h"

namespace mv {

// The files that installed packages own, as read once from the package
// database: those whose names match the patterns it was read for.
class OwnedFiles {
  public:
    virtual ~OwnedFiles() = default;
    // Whether a package owns the file at path, a path that a scan reached
    // without following links, where it found file. A package owns it
    // whatever path reaches it (a directory that is a link, a bind mount, a
    // merged /usr): the file it lists may be this very file. A file that a
    // diversion moved aside counts as the package's too.
    virtual bool contains(const QString& path, const FileIdentity& file) = 0;
    // How many paths the packages list.
    virtual qsizetype size() const = 0;
};

// The files that the system's installed packages own: a scan never offers
// them for removal, whatever their names.
class PackageFiles {
  public:
    virtual ~PackageFiles() = default;
    // Whether a package may own a file at path at all: not in the home
    // directories, where no package installs anything. Costs no reading.
    virtual bool mayOwn(const QString& path) = 0;
    // Every path owned by an installed package whose file name matches names.
    // A scan asks only about the names its patterns list, so it keeps those
    // few of the system's paths rather than all of them. Read anew on every
    // call; empty where the system keeps no package database.
    virtual std::unique_ptr<OwnedFiles> ownedFiles(const WildcardSet& names) = 0;
};

}  // namespace mv
