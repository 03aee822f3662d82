// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <sys/resource.h>
#include <QString>

namespace mv::test {

// While it lives, no file may grow beyond the limit: a write past it fails
// with EFBIG (SIGXFSZ is ignored for the process).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
};

// A small tmpfs mounted on a directory for the object's lifetime, which fill()
// makes full. Mounting needs root (CAP_SYS_ADMIN); where it fails, mounted()
// is false and whyNot() says why.
class SmallVolume {
  public:
    explicit SmallVolume(const QString& mountPoint);
    ~SmallVolume();
    SmallVolume(const SmallVolume&) = delete;
    SmallVolume& operator=(const SmallVolume&) = delete;

    bool mounted() const { return mounted_; }
    const QString& whyNot() const { return whyNot_; }
    // Takes every free block with one filler file.
    void fill();
    // Mounts it again read-only; false when that fails.
    bool makeReadOnly();

  private:
    QString path_;
    bool mounted_ = false;
    QString whyNot_;
};

}  // namespace mv::test
