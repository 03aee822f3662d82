/*
 * Keeps one shared ExpressScanDirs, built with empty paths on the first call.
 */
#include "scan/ExpressScanDirs.h"

namespace mv {

ExpressScanDirs& expressScanDirs() {
    static ExpressScanDirs dirs;
    return dirs;
}

}  // namespace mv
