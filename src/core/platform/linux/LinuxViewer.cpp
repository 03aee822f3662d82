// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/linux/LinuxViewer.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "core/platform/NativePath.h"
#include "core/platform/linux/FileDescriptor.h"
#include "core/platform/linux/Spawn.h"

namespace mv {

namespace {

// Finding the viewer reads the directories of PATH, and starting it reads its
// file: either may lie on a volume that does not answer. That is done on a
// thread of its own; the caller waits briefly, then lets its window run while
// it waits, and gives up after a while.
constexpr std::chrono::milliseconds PlainWait{200};
// Counted from the end of PlainWait, so a caller waits about 10.2 seconds at most before open()
// turns to the timeout answer.
constexpr std::chrono::seconds StartWithin{10};
constexpr std::chrono::milliseconds PollEvery{20};

// Shared by open() and its thread through a shared_ptr, so it outlives whichever of them ends
// first. An empty status means the thread is still at work; a stored one is the final result,
// success or failure.
struct Start {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<Status> status;

    bool finished() {
        std::lock_guard lock(mutex);
        return status.has_value();
    }
};

// A name with a slash is taken as a path, a relative one from the current directory; a bare name
// is searched on PATH. Empty when nothing executable is found.
QString executable(const QString& program) {
    if (!program.contains(QLatin1Char('/')))
        return QStandardPaths::findExecutable(program);
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}
// Runs on the thread open() starts, since both the search and the spawn may block. A Status tests
// true when it holds a failure.
Status startViewer(const QString& path) {
    const QString program = LinuxViewer::findViewer();
    if (program.isEmpty())
        return Failure::of(Err::FileNotFound);
    if (Status failed = spawnDetached(toNativePath(program), {toNativePath(path)}))
        return failureAt(Err::PathFileAccessError,
                         program + QStringLiteral(" (") + failed->description + QLatin1Char(')'));
    return {};
}

}  // namespace

const QStringList& LinuxViewer::editors() {
    static const QStringList list{QStringLiteral("gnome-text-editor"),
                                  QStringLiteral("gedit"),
                                  QStringLiteral("kate"),
                                  QStringLiteral("kwrite"),
                                  QStringLiteral("mousepad"),
                                  QStringLiteral("xed"),
                                  QStringLiteral("pluma"),
                                  QStringLiteral("featherpad")};
    return list;
}

QString LinuxViewer::findViewer() {
    // A viewer the user named is the only one tried.
    const QString chosen = qEnvironmentVariable("MORVANTIS_VIEWER");
    // When the chosen program is not found the result is empty and no editor is tried, so open()
    // fails with FileNotFound.
    if (!chosen.isEmpty())
        return executable(chosen);
    for (const QString& editor : editors())
        if (const QString found = executable(editor); !found.isEmpty())
            return found;
    return executable(QStringLiteral("xdg-open"));
}

Status LinuxViewer::open(const QString& path) {
    auto start = std::make_shared<Start>();
    // Both captures are copies: the detached thread may still run after open() has returned.
    std::thread([start, path] {
        Status status = startViewer(path);
        std::lock_guard lock(start->mutex);
        start->status = std::move(status);
        start->done.notify_all();
    }).detach();
    {
        std::unique_lock lock(start->mutex);
        // The predicate is tested before the first wait, so a thread that finished early is not
        // missed. The lock ends with this block; held longer, it would keep the thread from
        // storing its status.
        if (start->done.wait_for(lock, PlainWait, [&] { return start->status.has_value(); }))
            return *start->status;
    }
    QEventLoop loop;
    QTimer poll;
    const QDeadlineTimer deadline(StartWithin);
    // The thread never touches the loop. The timer looks every 20 ms, so a viewer that starts
    // after 300 ms is noticed at about 320 ms.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (start->finished() || deadline.hasExpired())
            loop.quit();
    });
    poll.start(PollEvery);
    loop.exec();
    std::lock_guard lock(start->mutex);
    // Looked at again under the lock: a result stored just as the deadline passed still counts.
    if (start->status)
        return *start->status;
    return failureAt(Err::PathFileAccessError,
                     path + QStringLiteral(" (the viewer did not start in time)"));
}

}  // namespace mv
