// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace mv {

// The two directories an Express Scan lists: each a full directory path, or
// empty when the directory is absent. Found at start-up; the window's scan run
// holds them.
struct ExpressScanDirs {
    QString RootTempDir;
    QString SystemTempDir;
};

}  // namespace mv
