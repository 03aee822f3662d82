// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/platform/FileChecks.h"

namespace mv {

// Open files from /proc/<pid>/fd of the processes that belong to the user.
class LinuxFileChecks : public FileChecks {
  public:
    OpenFileSet openFiles() override;
};

}  // namespace mv
