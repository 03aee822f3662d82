// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

namespace mv {

// The window program's file name; it is installed beside the command-line one.
inline constexpr char kWindowProgramName[] = "morvantis-window";

// Replaces this process by the window program found beside this executable,
// passing the arguments on unchanged. Returns only when it could not be started,
// after saying why on standard error: the exit status to end with.
int execWindowProgram(const QStringList& arguments);

}  // namespace mv
