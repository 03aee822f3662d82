// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "core/platform/Failure.h"

namespace mv {

// The user's base directories: the variable when it holds an absolute path,
// otherwise the default under the home directory.
QString xdgDataHome();    // $XDG_DATA_HOME or ~/.local/share
QString xdgConfigHome();  // $XDG_CONFIG_HOME or ~/.config

// Creates the missing directories of an absolute path, each with mode 0700 as
// the base-directory rules ask for the user's own directories.
Status makeUserDirectories(const QString& path);

}  // namespace mv
