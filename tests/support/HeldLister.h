// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <condition_variable>
#include <mutex>

#include "core/platform/linux/LinuxFileLister.h"

namespace mv::test {

// The real lister, except that reading a directory of the given name waits
// until release() (or a generous safety limit, so that a failing test cannot
// hang): a scan that has come to that directory keeps running, with nothing
// new to show, for as long as the test likes.
class HeldLister : public LinuxFileLister {
  public:
    explicit HeldLister(QString heldName) : heldName_(std::move(heldName)) {}
    ~HeldLister() override { release(); }

    using LinuxFileLister::listDirectory;
    Result<DirectoryListing> listDirectory(const DirectoryRef& dir, const WildcardSet& patterns,
                                           const ListingRequest& request) override {
        if (dir.path().section(QLatin1Char('/'), -1) == heldName_) {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(60), [this] { return open_; });
        }
        return LinuxFileLister::listDirectory(dir, patterns, request);
    }

    void release() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        released_.notify_all();
    }

  private:
    const QString heldName_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool open_ = false;
};

}  // namespace mv::test
