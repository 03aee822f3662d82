// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/platform/linux/FileDescriptor.h"

class QSocketNotifier;
class QTimer;

namespace mv {

// A local (AF_UNIX) stream socket that answers one short line per peer, in the
// thread that owns it and without ever blocking it. A peer sends one line of at
// most maxLine bytes (the newline included); reply() gives the answer (empty:
// none) and the peer is closed. A peer that sends more, ends before a whole
// line, or has not sent it within a short time, is cut off unanswered. When
// the process has no descriptor left for a new peer, the listener stops
// accepting for a while rather than being woken for it again and again.
class LocalListener : public QObject {
    Q_OBJECT
  public:
    using Reply = std::function<QByteArray(const QByteArray& line)>;

    LocalListener(int maxLine, Reply reply, QObject* parent = nullptr);
    // Closes every peer and removes the socket file.
    ~LocalListener() override;

    // Removes what is left at path (the socket of an ended process), then
    // listens there; only this user may use the new socket file. False when
    // that fails.
    bool listen(const QString& path);

  private:
    struct Peer;
    void acceptPeers();
    void resumeAccepting();
    void readPeer(Peer* peer);
    void dropPeer(Peer* peer);

    int maxLine_;
    Reply reply_;
    QByteArray path_;
    FileDescriptor socket_;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* pause_ = nullptr;  // runs while accepting waits
    int pauseMs_ = 0;          // how long the next pause lasts
    std::vector<std::unique_ptr<Peer>> peers_;
};

// Sends request to the listener at path and returns its one-line answer (empty
// when it closed without one). A listener that is not there yet is tried again
// until waitMs have passed in all, which also bounds the wait for the answer.
QByteArray askLocalListener(const QString& path, const QByteArray& request, int waitMs);

}  // namespace mv
