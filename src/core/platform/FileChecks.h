// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <unordered_set>

#include "core/platform/FileLister.h"

namespace mv {

// The files that the user's processes hold open at one moment, by identity,
// with what was looked at to find them.
class OpenFileSet {
  public:
    void add(const FileIdentity& file) { files_.insert(file); }
    bool contains(const FileIdentity& file) const { return files_.count(file) > 0; }

    int processes = 0;    // of the user's processes whose descriptors were read
    int descriptors = 0;  // looked at in them

  private:
    struct Hash {
        size_t operator()(const FileIdentity& f) const {
            return std::hash<quint64>()(f.inode * 31 + f.device);
        }
    };
    struct Same {
        bool operator()(const FileIdentity& a, const FileIdentity& b) const {
            return a.device == b.device && a.inode == b.inode;
        }
    };
    std::unordered_set<FileIdentity, Hash, Same> files_;
};

// What a scan asks once it is about to offer a file, and a removal before it
// starts; the answer costs reading.
class FileChecks {
  public:
    virtual ~FileChecks() = default;
    // The regular files that the user's own processes hold open now. Asks
    // nothing of the files' volumes, so a volume that does not answer cannot
    // hold it up.
    virtual OpenFileSet openFiles() = 0;
};

}  // namespace mv
