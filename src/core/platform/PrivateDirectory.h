// SPDX-License-Identifier: GPL-3.0-or-later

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

// The user's runtime directory, the first of these that is private (made so
// as privateDirectory() says) and leaves room bytes of a socket address after
// it: $XDG_RUNTIME_DIR when set (su keeps the previous user's); else
// "morvantis-<user id>" in the temporary directory; else, when another user
// made that one first, "morvantis-<host>-<user id>" in ~/.cache, where no
// other user can. Fails, saying why for each, when none will do.
Result<QString> runtimeDirectory(qsizetype room = 0);

}  // namespace mv
