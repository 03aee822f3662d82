// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/removal/RemovalWorker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace mv {

using Clock = std::chrono::steady_clock;

// What the thread and the caller share; the thread keeps it alive for as long
// as it runs, also once the caller has let go.
struct RemovalWorker::Shared : RemovalObserver {
    // Guards every field below, as the remover's thread and the caller both read and write them.
    std::mutex mutex;
    std::condition_variable reported;  // a report came in
    std::condition_variable answered;  // the caller answered, or abandoned
    std::deque<Report> reports;
    // Empty until the caller answers, and emptied again once read, so that an answer given for one
    // file cannot release the next.
    std::optional<bool> answer;
    bool waiting = false;  // the remover waits for an answer
    bool waitingForDisk = false;
    bool abandoned = false;
    bool ended = false;
    qsizetype current = -1;
    Clock::time_point lastSign = Clock::now();

    void push(Report report) {
        std::lock_guard lock(mutex);
        lastSign = Clock::now();
        reports.push_back(std::move(report));
        reported.notify_one();
    }

    // Queues no report: it only updates what currentFile(), flushing() and silentFor() read.
    // Clearing waitingForDisk ends the flushing state of the previous file.
    void starting(qsizetype index) override {
        std::lock_guard lock(mutex);
        current = index;
        waitingForDisk = false;
        lastSign = Clock::now();
    }
    void flushing() override {
        std::lock_guard lock(mutex);
        waitingForDisk = true;
        lastSign = Clock::now();
    }
    // Runs on the remover's thread and blocks it until the caller has answered or abandoned the
    // worker. False means that the file must stay. After abandonment it returns at once and queues
    // nothing, since no answer will come.
    bool aboutToRemove(qsizetype index) override {
        std::unique_lock lock(mutex);
        if (abandoned)
            return false;
        reports.push_back({Report::Kind::AboutToRemove, index, {}});
        waiting = true;
        reported.notify_one();
        // The wait releases the mutex, without which take() and answer() could not get in. The
        // condition is tested again on each wake-up, so a spurious one does not let a file go.
        answered.wait(lock, [&] { return answer.has_value() || abandoned; });
        waiting = false;
        // Abandonment outweighs a yes: if both arrive before this thread wakes, the file stays.
        const bool go = answer.value_or(false) && !abandoned;
        answer.reset();
        lastSign = Clock::now();
        return go;
    }
    void fileDone(qsizetype index, const RemovalOutcome& outcome) override {
        push({Report::Kind::FileDone, index, outcome});
    }
    void batchDone() override { push({Report::Kind::BatchDone, 0, {}}); }
};

RemovalWorker::RemovalWorker(FileRemover& remover, RemovalKind kind, QList<RemovalRequest> files)
    : shared_(std::make_shared<Shared>()) {
    // The thread owns its share of the state and its own list of files and never uses the
    // RemovalWorker itself, so it can go on after the worker object is destroyed.
    thread_ = std::thread([shared = shared_, &remover, kind, files = std::move(files)] {
        remover.removeAll(kind, files, *shared);
        std::lock_guard lock(shared->mutex);
        shared->ended = true;
        // Ended is queued after removeAll() has returned, so it is the last report the caller
        // gets.
        shared->reports.push_back({Report::Kind::Ended, 0, {}});
        shared->reported.notify_one();
    });
}

RemovalWorker::~RemovalWorker() {
    bool ended = false;
    {
        std::lock_guard lock(shared_->mutex);
        ended = shared_->ended;
    }
    // Once ended is set, the thread has no more than its final report to finish, so joining does
    // not wait on a volume. The lock above sits in a scope of its own because abandon() takes the
    // same mutex again.
    if (ended) {
        thread_.join();
        return;
    }
    abandon();
    // A remover waiting on a volume that does not answer may never return.
    thread_.detach();
}

std::vector<RemovalWorker::Report> RemovalWorker::take(Clock::time_point deadline) {
    std::unique_lock lock(shared_->mutex);
    // When the deadline passes without a report, the result is empty; a report that comes later
    // waits for the next call.
    shared_->reported.wait_until(lock, deadline, [&] { return !shared_->reports.empty(); });
    std::vector<Report> taken(std::make_move_iterator(shared_->reports.begin()),
                              std::make_move_iterator(shared_->reports.end()));
    shared_->reports.clear();
    return taken;
}

void RemovalWorker::answer(bool go) {
    std::lock_guard lock(shared_->mutex);
    shared_->answer = go;
    // Restarts the silence, so that the time the caller took to answer does not count against the
    // remover.
    shared_->lastSign = Clock::now();
    shared_->answered.notify_one();
}

bool RemovalWorker::waitingForAnswer() const {
    std::lock_guard lock(shared_->mutex);
    // An answer given but not yet picked up by the remover's thread counts as answered, so the
    // caller does not answer the same question twice.
    return shared_->waiting && !shared_->answer;
}

bool RemovalWorker::flushing() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->waitingForDisk;
}

qsizetype RemovalWorker::currentFile() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->current;
}

Clock::duration RemovalWorker::silentFor() const {
    std::lock_guard lock(shared_->mutex);
    return Clock::now() - shared_->lastSign;
}

void RemovalWorker::abandon() {
    std::lock_guard lock(shared_->mutex);
    shared_->abandoned = true;
    shared_->answered.notify_one();
}

}  // namespace mv
