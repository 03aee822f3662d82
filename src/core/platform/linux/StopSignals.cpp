// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/StopSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace mv {

namespace {

// The handler only passes the signal's number on: the event loop acts on it.
int requestPipe[2] = {-1, -1};

// Runs in the middle of whatever the signal interrupted, so it makes only an async-signal-safe
// call and restores errno for that code.
void onSignal(int number) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(number);
    (void)!::write(requestPipe[1], &byte, 1);
    errno = saved;
}

constexpr int Requests[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace

StopSignals::StopSignals(QObject* parent) : QObject(parent) {
    // Non-blocking, so that a full pipe cannot hang the handler and the loop in readRequest() ends
    // once the pipe is empty. The pipe is shared by the whole process, so only one StopSignals may
    // exist at a time.
    if (::pipe2(requestPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = new QSocketNotifier(requestPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &StopSignals::readRequest);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : Requests)
        ::sigaction(number, &action, nullptr);
}

StopSignals::~StopSignals() {
    if (!notifier_)
        return;
    // The handlers go first: a signal arriving after the close would otherwise write to a closed
    // or reused descriptor.
    for (int number : Requests)
        ::signal(number, SIG_DFL);
    delete notifier_;
    ::close(requestPipe[0]);
    ::close(requestPipe[1]);
    requestPipe[0] = requestPipe[1] = -1;
}

void StopSignals::readRequest() {
    unsigned char number = 0;
    while (::read(requestPipe[0], &number, 1) == 1) {
        // The first signal decides the status, for example 128 + 15 = 143 for SIGTERM; later ones
        // are only drained.
        if (exitStatus_ != 0)
            continue;
        exitStatus_ = 128 + number;
        emit received();
    }
}

}  // namespace mv
