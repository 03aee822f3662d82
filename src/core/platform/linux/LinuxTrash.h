// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <optional>

#include "core/platform/Failure.h"
#include "core/platform/linux/ListedFile.h"

namespace mv {

// The freedesktop.org trash: the home trash ($XDG_DATA_HOME/Trash) for files
// on its volume; for other volumes $topdir/.Trash/$uid when $topdir/.Trash is a
// real directory with the sticky bit, else $topdir/.Trash-$uid.
namespace trash {

// One trash's directories, opened for a run.
struct Directories;

// The name a file takes in its trash, and the trash it goes to.
struct Claim {
    Directories* dirs = nullptr;
    QByteArray name;
};

// A run of moves into the trash. Each trash is opened once per run. The
// .trashinfo files are written first, several at a time, flushed to disk
// together, and only then do their files move: a file is never in the trash
// without its .trashinfo on disk. Each name claimed is first noted in a list
// of the run's own in the trash directory, locked while the run lasts; a run
// that ends removes it, and the first run on a trash after one that died
// removes the .trashinfo files that list names with no file in files/.
class Run {
  public:
    Run();
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Writes the file's .trashinfo (exclusively, under a free name), not yet
    // flushed to disk.
    Result<Claim> claim(const ListedFile& file);
    // Flushes every .trashinfo claimed since the last flush; a trash whose
    // flush failed fails the moves of those claims.
    void flush();
    // Renames the claimed file into the trash without replacing anything; when
    // it fails the .trashinfo is removed again.
    Status move(const ListedFile& file, Claim claimed);
    // Gives a claim up: its .trashinfo is removed.
    void release(Claim claimed);

  private:
    // ownNameFirst: whether the file's own name is tried before a name with a
    // random suffix.
    Result<Claim> claim(const ListedFile& file, bool ownNameFirst);
    Result<Directories*> directoriesFor(const ListedFile& file);

    std::optional<quint64> homeDevice_;  // looked up once per run
    bool homeDeviceKnown_ = false;
    // By the device of the files they take; a trash that could not be opened
    // holds the failure, given again for every file of its volume.
    std::map<quint64, Result<std::unique_ptr<Directories>>> trashes_;
};

// Whether a trash can take files from the volume that holds path.
bool canTake(const QString& path);

// The home trash directory.
QString homeTrashPath();

}  // namespace trash
}  // namespace mv
