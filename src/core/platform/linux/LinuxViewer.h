// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

#include "core/platform/Viewer.h"

namespace mv {

// $MORVANTIS_VIEWER when set, else the first desktop text editor found on PATH,
// else xdg-open; started detached with the path as its one argument, never
// through a shell.
class LinuxViewer : public Viewer {
  public:
    Status open(const QString& path) override;

    // The editors tried, in this order.
    static const QStringList& editors();
    // The program open() would start; empty when there is none.
    static QString findViewer();
};

}  // namespace mv
