#pragma once

#include <QSet>
#include <QString>

namespace mv {

// The files that the system's installed packages own: a scan never offers
// them for removal, whatever their names.
class PackageFiles {
  public:
    virtual ~PackageFiles() = default;
    // Whether a package may own a file at path at all: not in the home
    // directories, where no package installs anything. Costs no reading.
    virtual bool mayOwn(const QString& path) = 0;
    // Every path owned by an installed package, with links in its directories
    // resolved, so that it compares with a path a scan reached without
    // following links. Read anew on every call; empty where the system keeps
    // no package database.
    virtual QSet<QString> ownedFiles() = 0;
};

}  // namespace mv
