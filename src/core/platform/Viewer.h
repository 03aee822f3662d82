// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "core/platform/Failure.h"

namespace mv {

// Starts the plain-text viewer on a file as a process of its own, without
// waiting for it. Fails with 53 when no viewer is found.
class Viewer {
  public:
    virtual ~Viewer() = default;
    virtual Status open(const QString& path) = 0;
};

}  // namespace mv
