#pragma once

#include <QString>

#include "platform/Failure.h"
#include "platform/linux/ListedFile.h"

namespace mv {

// The freedesktop.org trash: the home trash ($XDG_DATA_HOME/Trash) for files
// on its volume; for other volumes $topdir/.Trash/$uid when $topdir/.Trash is a
// real directory with the sticky bit, else $topdir/.Trash-$uid.
namespace trash {

// Writes the file's .trashinfo (exclusively, under a free name), then renames
// the file into the trash without replacing anything; when the rename fails the
// .trashinfo is removed again.
Status moveListedFile(const ListedFile& file);

// Whether a trash can take files from the volume that holds path.
bool canTake(const QString& path);

// The home trash directory.
QString homeTrashPath();

}  // namespace trash
}  // namespace mv
