// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>

namespace mv {

// Process and system facts the program reads.
class Environment {
  public:
    virtual ~Environment() = default;
    // The directory that holds the program's files, ending in "/".
    virtual QString programDir() = 0;
    // Milliseconds since the system started (64-bit, never wraps).
    virtual qint64 millisecondsSinceBoot() = 0;
    virtual QDateTime now() = 0;
    // The Express Scan candidates: the root temp directory and the system one.
    virtual QString rootTempCandidate() = 0;
    virtual QString systemTempCandidate() = 0;
    // The volume that holds the system ("the Windows drive"): its root path.
    virtual QString systemVolume() = 0;
};

}  // namespace mv
