// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace mv {

// The warnings shown when a protective filter is off: the File Restrictions
// option unchecked, or the age filter's "Disabled" option selected. Each text is
// empty when both filters are on (there is nothing to warn about).

// The warning on switching a filter off: "Scanning with File Restrictions
// disabled will allow you to ..." and two carriage returns.
QString WarnUnprotectedText(bool restrictionsOff, bool dateCheckingDisabled);
// Shows that warning (OK, exclamation icon) when there is one.
void WarnUnprotected(bool restrictionsOff, bool dateCheckingDisabled);

// The question before a scan: the warning followed by "Select Cancel to abort
// Scan."
QString ConfirmUnprotectedScanText(bool restrictionsOff, bool dateCheckingDisabled);
// Asks it (OK and Cancel, OK the default); the answer, Answer::Ok without a
// question when both filters are on.
int ConfirmUnprotectedScan(bool restrictionsOff, bool dateCheckingDisabled);

}  // namespace mv
