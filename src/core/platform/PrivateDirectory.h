#pragma once

#include <QString>

#include "core/platform/Failure.h"

namespace mv {

// A directory that only this user can reach, for what other users must not
// plant or read (the single-instance lock and socket). Accepted only when it
// is a real directory (not a symbolic link), owned by the user and closed to
// group and others; a missing one is created with mode 0700. Otherwise fails
// with PermissionDenied, saying which directory and why.
Result<QString> privateDirectory(const QString& path);

// The user's runtime directory: $XDG_RUNTIME_DIR when it is set and private
// (su keeps the previous user's), else "morvantis-<user id>" in the temporary
// directory, made private as privateDirectory() says.
Result<QString> runtimeDirectory();

}  // namespace mv
