// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

namespace mv {

// Runs work in a child process and answers its exit status as soon as work has
// returned, without waiting for the child to end. A thread that waits on a
// file system which has taken its request and does not answer (a dead network
// share, a hung FUSE daemon) cannot be ended on Linux, not even killed, and it
// keeps its process from ending: the child then stays behind until the file
// system answers, with its output closed, but the program ends. Requests to
// stop that reach this process are passed on to the child. Where no child can
// be made, work runs here.
int runInChildProcess(const std::function<int()>& work);

}  // namespace mv
