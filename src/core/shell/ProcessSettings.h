// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace mv {

// The settings that no control of the main window holds: plain values for the
// whole program run, owned by the window's settings sink, filled by the
// configuration loader through it and read by the configuration writer.
struct ProcessSettings {
    bool WelcomeScreen = false;  // close the welcome window once the main window is up
    qint16 gRBMessage = 0;       // 1 = do not show the Recycle Bin warning
    QString DefaultExtensions;   // extension strings (".sys.com.exe")
    QString UserExtensions;
};

}  // namespace mv
