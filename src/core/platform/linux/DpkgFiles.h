// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

#include "core/platform/PackageFiles.h"

namespace mv {

// The files of the packages that dpkg installed, from the lists it keeps for
// each package (infoDir/*.list, one path a line) and its diversions (the file
// "diversions" beside infoDir). Without that directory (a
// system that does not use dpkg) no file is owned.
class DpkgFiles : public PackageFiles {
  public:
    // homeRoots: the directories below which no package installs files.
    explicit DpkgFiles(QString infoDir = QStringLiteral("/var/lib/dpkg/info"),
                       QStringList homeRoots = defaultHomeRoots());

    bool mayOwn(const QString& path) override;
    std::unique_ptr<OwnedFiles> ownedFiles(const WildcardSet& names) override;

    // /home, /root and the user's own home directory.
    static QStringList defaultHomeRoots();

  private:
    QString infoDir_;
    QStringList homeRoots_;
};

}  // namespace mv
