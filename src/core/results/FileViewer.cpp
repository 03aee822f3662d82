// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/results/FileViewer.h"

#include "core/platform/MessageService.h"
#include "core/platform/Platform.h"
#include "core/results/FileEntry.h"
#include "core/results/ResultTable.h"
#include "core/shell/Guard.h"

namespace mv {

QString rowPath(const ResultTable& table, int p) {
    return table.row(p).path();
}

void ViewFile(const ResultTable& table, int p) {
    // The viewer fails with 53 when it finds no program to start: the file
    // itself is there, so that is said plainly rather than as an error on it.
    Guard guard(QStringLiteral("ViewFile"), {Err::FileNotFound});
    guard.step([&]() -> Status {
        if (p < 1 || p > table.rowCount())
            return Failure::of(Err::SubscriptOutOfRange);
        return platform().viewer().open(rowPath(table, p));
    });
    if (guard.ownFailure())
        messageBox(noViewerText(), Buttons::Ok, Icon::Exclamation);
}

QString noViewerText() {
    return QStringLiteral(
        "No text viewer was found.  Install a text editor, or set MORVANTIS_VIEWER to the "
        "program that should open the files Morvantis lists.");
}

int firstSelectedRow(const ResultTable& table) {
    for (int p = 1; p <= table.rowCount(); ++p) {
        if (table.isSelected(p))
            return p;
    }
    return 0;
}

}  // namespace mv
