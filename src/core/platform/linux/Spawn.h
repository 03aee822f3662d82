// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>

#include "core/platform/Failure.h"

namespace mv {

// Starts program (an absolute path) with the arguments exactly as given, bytes
// and all, in a session of its own with standard input from /dev/null, and
// does not wait for it. Fails with the reason when it cannot be started.
Status spawnDetached(const QByteArray& program, const QList<QByteArray>& arguments);

}  // namespace mv
