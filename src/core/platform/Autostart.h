// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "core/platform/Failure.h"

namespace mv {

// The entry that starts the program when the user logs on.
class Autostart {
  public:
    virtual ~Autostart() = default;
    // Writes the entry "Mrv32St" that starts executable with "/RunNow".
    virtual Status create(const QString& executable) = 0;
    // Removes every entry whose name matches mrv32st.* in any case. Fails with
    // 53 when there is none.
    virtual Status clean() = 0;
    // The folder that holds the entries.
    virtual QString folder() = 0;
};

}  // namespace mv
