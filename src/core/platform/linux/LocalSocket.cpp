// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/linux/LocalSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "core/platform/NativePath.h"

namespace mv {

namespace {

constexpr int kRetryMs = 100;
// How long a peer may take to send its line.
constexpr int kPeerMs = 2000;
// The first and the longest pause of accepting while no descriptor is left.
constexpr int kFirstPauseMs = 100;
constexpr int kLongestPauseMs = 2000;
// An answer is one short line; a listener that talks on is not read further.
constexpr qsizetype kMaxAnswer = 256;

bool fillAddress(const QByteArray& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// Waits until fd is ready for events or the deadline passes.
bool waitFor(int fd, short events, const QDeadlineTimer& deadline) {
    pollfd entry{fd, events, 0};
    while (true) {
        const int result = ::poll(&entry, 1, int(std::max<qint64>(0, deadline.remainingTime())));
        if (result > 0)
            return true;
        if (result == 0 || errno != EINTR)
            return false;
    }
}

}  // namespace

struct LocalListener::Peer {
    FileDescriptor socket;
    QSocketNotifier* notifier = nullptr;
    QTimer* deadline = nullptr;
    QByteArray received;

    // Both are deleted later: one of them may be the sender being handled.
    void release() {
        notifier->setEnabled(false);
        notifier->deleteLater();
        deadline->stop();
        deadline->deleteLater();
    }
};

LocalListener::LocalListener(int maxLine, Reply reply, QObject* parent)
    : QObject(parent), maxLine_(maxLine), reply_(std::move(reply)), pause_(new QTimer(this)) {
    pause_->setSingleShot(true);
    connect(pause_, &QTimer::timeout, this, &LocalListener::resumeAccepting);
}

LocalListener::~LocalListener() {
    for (const auto& peer : peers_) {
        delete peer->notifier;
        delete peer->deadline;
    }
    peers_.clear();
    delete notifier_;
    // Removed while the caller still holds its lock, so that a later instance
    // never loses a socket it has just made.
    if (!path_.isEmpty())
        ::unlink(path_.constData());
}

bool LocalListener::listen(const QString& path) {
    const QByteArray native = toNativePath(path);
    sockaddr_un address;
    if (!fillAddress(native, address))
        return false;
    FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.get() < 0)
        return false;
    // The socket file takes this mode when bound: no moment in which another
    // user could connect.
    if (::fchmod(socket.get(), S_IRUSR | S_IWUSR) != 0)
        return false;
    ::unlink(native.constData());
    if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return false;
    path_ = native;
    if (::listen(socket.get(), SOMAXCONN) != 0)
        return false;
    socket_ = std::move(socket);
    notifier_ = new QSocketNotifier(socket_.get(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &LocalListener::acceptPeers);
    return true;
}

void LocalListener::acceptPeers() {
    while (true) {
        FileDescriptor accepted(
            ::accept4(socket_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (accepted.get() < 0) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The waiting peer stays queued and would wake the listener at
                // once again: wait, longer each time it is still so.
                notifier_->setEnabled(false);
                pauseMs_ = pauseMs_ == 0 ? kFirstPauseMs : std::min(2 * pauseMs_, kLongestPauseMs);
                pause_->start(pauseMs_);
            } else if (errno == EAGAIN) {
                pauseMs_ = 0;
            }
            return;
        }
        auto peer = std::make_unique<Peer>();
        peer->socket = std::move(accepted);
        peer->notifier = new QSocketNotifier(peer->socket.get(), QSocketNotifier::Read, this);
        peer->deadline = new QTimer(this);
        peer->deadline->setSingleShot(true);
        Peer* raw = peer.get();
        connect(peer->notifier, &QSocketNotifier::activated, this, [this, raw] { readPeer(raw); });
        connect(peer->deadline, &QTimer::timeout, this, [this, raw] { dropPeer(raw); });
        peer->deadline->start(kPeerMs);
        peers_.push_back(std::move(peer));
    }
}

void LocalListener::resumeAccepting() {
    notifier_->setEnabled(true);
    acceptPeers();
}

void LocalListener::readPeer(Peer* peer) {
    // One byte past the longest line tells a peer that talks on.
    char buffer[256];
    const size_t room = size_t(
        std::min<qsizetype>(qsizetype(sizeof(buffer)), maxLine_ + 1 - peer->received.size()));
    const ssize_t count = ::recv(peer->socket.get(), buffer, room, 0);
    if (count < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (count <= 0) {
        dropPeer(peer);
        return;
    }
    peer->received.append(buffer, count);
    const qsizetype end = peer->received.indexOf('\n');
    if (end < 0 && peer->received.size() <= maxLine_)
        return;
    if (end < 0 || end != peer->received.size() - 1) {
        dropPeer(peer);
        return;
    }
    // Taken out of the list first: reply() may run a nested event loop that
    // serves other peers.
    const auto found = std::find_if(peers_.begin(), peers_.end(),
                                    [peer](const auto& p) { return p.get() == peer; });
    std::unique_ptr<Peer> owned = std::move(*found);
    peers_.erase(found);
    owned->release();
    const QByteArray answer = reply_(owned->received);
    if (!answer.isEmpty())
        ::send(owned->socket.get(), answer.constData(), size_t(answer.size()), MSG_NOSIGNAL);
}

void LocalListener::dropPeer(Peer* peer) {
    const auto found = std::find_if(peers_.begin(), peers_.end(),
                                    [peer](const auto& p) { return p.get() == peer; });
    if (found == peers_.end())
        return;
    (*found)->release();
    peers_.erase(found);
}

QByteArray askLocalListener(const QString& path, const QByteArray& request, int waitMs) {
    const QDeadlineTimer deadline(waitMs);
    sockaddr_un address;
    if (!fillAddress(toNativePath(path), address))
        return {};
    FileDescriptor socket;
    // The listener may still be starting: try until it listens.
    while (true) {
        socket = FileDescriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (socket.get() < 0)
            return {};
        if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) ==
            0)
            break;
        if (errno != ENOENT && errno != ECONNREFUSED && errno != EAGAIN && errno != EINTR)
            return {};
        if (deadline.hasExpired())
            return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(
            std::min<qint64>(kRetryMs, std::max<qint64>(1, deadline.remainingTime()))));
    }
    for (qsizetype sent = 0; sent < request.size();) {
        const ssize_t count = ::send(socket.get(), request.constData() + sent,
                                     size_t(request.size() - sent), MSG_NOSIGNAL);
        if (count > 0)
            sent += count;
        else if (count < 0 && errno != EAGAIN && errno != EINTR)
            return {};
        else if (!waitFor(socket.get(), POLLOUT, deadline))
            return {};
    }
    // Wait until the request has been handled: the answer, or the listener
    // closing without one.
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < kMaxAnswer) {
        if (!waitFor(socket.get(), POLLIN, deadline))
            return {};
        char buffer[64];
        const ssize_t count = ::recv(socket.get(), buffer, sizeof(buffer), 0);
        if (count == 0)
            break;
        if (count > 0)
            answer.append(buffer, count);
        else if (errno != EAGAIN && errno != EINTR)
            break;
    }
    return answer.left(answer.indexOf('\n') + 1);
}

}  // namespace mv
