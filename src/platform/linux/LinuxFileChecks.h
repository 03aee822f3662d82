#pragma once

#include "platform/FileChecks.h"

namespace mv {

// Open files from /proc/<pid>/fd of the processes that belong to the user;
// core dumps from the ELF header.
class LinuxFileChecks : public FileChecks {
  public:
    OpenFileSet openFiles() override;
    bool isCoreDump(const QString& path) override;
};

}  // namespace mv
