// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/platform/Autostart.h"

namespace mv {

// XDG autostart: $XDG_CONFIG_HOME/autostart/Mrv32St.desktop.
class LinuxAutostart : public Autostart {
  public:
    Status create(const QString& executable) override;
    Status clean() override;
    QString folder() override;

    // The Exec= value that starts executable with "/RunNow", quoted and
    // escaped by the desktop-entry rules.
    static QString execLine(const QString& executable);
};

}  // namespace mv
