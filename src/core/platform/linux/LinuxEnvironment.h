// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/platform/Environment.h"

namespace mv {

// Answers from environment variables, the system clocks and fixed paths.
class LinuxEnvironment : public Environment {
  public:
    QString programDir() override;
    // Time spent suspended counts too, through CLOCK_BOOTTIME.
    qint64 millisecondsSinceBoot() override;
    QDateTime now() override;
    QString rootTempCandidate() override;
    QString systemTempCandidate() override;
    QString systemVolume() override;

  private:
    // Empty until the first programDir() call, then reused with its trailing slash.
    QString programDir_;
};

}  // namespace mv
