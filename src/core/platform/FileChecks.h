// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <unordered_set>
#include <utility>

#include "core/platform/FileLister.h"

namespace mv {

// The files that the user's processes hold open at one moment, by identity,
// with what was looked at to find them.
class OpenFileSet {
  public:
    void add(const FileIdentity& file) {
        files_.insert(file);
        numbers_.insert({file.device, file.inode});
    }
    // Whether this very file is held open: the same volume, number, size and
    // times. A file made since under the number of a freed one is another.
    bool contains(const FileIdentity& file) const { return files_.count(file) > 0; }
    // Whether a file with this volume and number is held open, changed since
    // or not: a file that a program is still writing is held open.
    bool containsNumber(const FileIdentity& file) const {
        return numbers_.count({file.device, file.inode}) > 0;
    }

    int processes = 0;    // of the user's processes whose descriptors were read
    int descriptors = 0;  // looked at in them

  private:
    struct Hash {
        size_t operator()(const FileIdentity& f) const {
            return std::hash<quint64>()(f.inode * 31 + f.device);
        }
        size_t operator()(const std::pair<quint64, quint64>& n) const {
            return std::hash<quint64>()(n.second * 31 + n.first);
        }
    };
    std::unordered_set<FileIdentity, Hash> files_;
    std::unordered_set<std::pair<quint64, quint64>, Hash> numbers_;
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
