#pragma once

#include <QString>

namespace mv {

// The two directories an Express Scan lists: each a full directory path, or
// empty when the directory is absent.
struct ExpressScanDirs {
    QString RootTempDir;
    QString WindowsTempDir;
};
ExpressScanDirs& expressScanDirs();

}  // namespace mv
