// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/scan/UnprotectedWarning.h"

#include "core/platform/MessageService.h"

namespace mv {

// Builds the warning text from the two filter states and shows it either as a plain notice or as a
// question before a scan. The other three functions go through this text, and an empty result is
// their signal that both filters are on, so no box opens then.
QString WarnUnprotectedText(bool restrictionsOff, bool dateCheckingDisabled) {
    QString gap;
    if (restrictionsOff && dateCheckingDisabled)
        gap = QStringLiteral("File Restrictions and Date/Time Checking");
    else if (restrictionsOff)
        gap = QStringLiteral("File Restrictions");
    else if (dateCheckingDisabled)
        gap = QStringLiteral("Date/Time Checking");
    else
        return QString();
    return QStringLiteral("Scanning with ") + gap +
           QStringLiteral(
               " disabled will allow you to search for and Delete "
               "files that may be required by your system and/or other programs.\r\r");
}

void WarnUnprotected(bool restrictionsOff, bool dateCheckingDisabled) {
    const QString text = WarnUnprotectedText(restrictionsOff, dateCheckingDisabled);
    if (!text.isEmpty())
        messageBox(text, Buttons::Ok, Icon::Exclamation);
}

QString ConfirmUnprotectedScanText(bool restrictionsOff, bool dateCheckingDisabled) {
    const QString warning = WarnUnprotectedText(restrictionsOff, dateCheckingDisabled);
    // The warning already ends in two carriage returns, so the question starts on its own
    // paragraph without another separator.
    return warning.isEmpty() ? warning : warning + QStringLiteral("Select Cancel to abort Scan.");
}

int ConfirmUnprotectedScan(bool restrictionsOff, bool dateCheckingDisabled) {
    const QString text = ConfirmUnprotectedScanText(restrictionsOff, dateCheckingDisabled);
    // With nothing to ask, the caller gets the same answer as from a confirmed box.
    if (text.isEmpty())
        return Answer::Ok;
    return messageBox(text, Buttons::OkCancel, Icon::Exclamation);
}

}  // namespace mv
