// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace mv {

// The names of the operations now running, outermost first, each preceded by a
// backslash: "\Form1_Load\GetDataBase". Read only when an error is reported.
const QString& CallTrace();
void PushTrace(const QString& name);
void PopTrace();
void ResetTrace();  // for tests

}  // namespace mv
