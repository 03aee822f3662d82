// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "core/platform/Removal.h"

namespace mv {

// Hands files to the platform's remover on a thread of its own, so that a
// volume that does not answer holds up that thread only. The caller hears what
// the remover reports through take() and lets each file go with answer(): the
// remover waits for that answer before the file goes.
//
// A worker whose remover has not been heard of for a while is left behind by
// abandon(): it is refused every further file, and its thread ends whenever
// its call returns, which may be never.
class RemovalWorker {
  public:
    struct Report {
        enum class Kind { AboutToRemove, FileDone, BatchDone, Ended };
        Kind kind = Kind::Ended;
        qsizetype index = 0;  // in the files given
        RemovalOutcome outcome;
    };

    // Starts the thread. remover must outlive it.
    RemovalWorker(FileRemover& remover, RemovalKind kind, QList<RemovalRequest> files);
    // Abandons the worker unless its thread has ended.
    ~RemovalWorker();
    RemovalWorker(const RemovalWorker&) = delete;
    RemovalWorker& operator=(const RemovalWorker&) = delete;

    // The reports that came in, waiting for the first until deadline.
    std::vector<Report> take(std::chrono::steady_clock::time_point deadline);
    // The answer to the remover's AboutToRemove: whether the file goes.
    void answer(bool go);
    // Whether the remover waits for an answer.
    bool waitingForAnswer() const;
    // Whether the remover waits for the disk to write what it needs.
    bool flushing() const;
    // The file the remover turned to last (-1 before the first), and how long
    // it has kept silent since it turned to it or last reported.
    qsizetype currentFile() const;
    std::chrono::steady_clock::duration silentFor() const;
    // Leaves the thread behind: the remover is refused every file from now on.
    void abandon();

  private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace mv
