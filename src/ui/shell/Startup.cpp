// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/Startup.h"

#include <QLabel>

#include "core/scan/ScanPreparation.h"
#include "core/shell/Guard.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/SetupTab.h"
#include "ui/forms/Twips.h"

namespace mv {

// Supplies the start-up steps that MainShell::loadWindow runs: placing the window, clearing its
// captions, captioning the Express Scan note and recognising the start-up scan command. The
// placement, the caption and the command test depend on their arguments alone, while SetUpScreen
// and FindExpressScanDirs apply results to the form.
WindowPlacement windowPlacementFor(int screenWidth, int screenHeight) {
    WindowPlacement p;
    p.width = screenWidth - 1800;
    // The height drops at the limit: a screen 7999 high gives 6099, one 8000 high gives 5100.
    p.height = screenHeight < 8000 ? screenHeight - 1900 : screenHeight - 2900;
    // For a width of 15360 the window is 13560 wide, so left is 7680 - 6780 = 900.
    p.left = screenWidth / 2 - p.width / 2;
    p.top = screenHeight / 2 - p.height / 2;
    return p;
}

void SetUpScreen(MainWindow& form) {
    Guard guard(QStringLiteral("SetUpScreen"));
    guard.step([&] {
        const WindowPlacement p = windowPlacementFor(twips::screenWidth(), twips::screenHeight());
        twips::place(&form, p.left, p.top, p.width, p.height);
    });
    guard.step([&] { form.mainScreen->scanSummary->clear(); });
    guard.step([&] { form.mainScreen->selectionSummary->clear(); });
    guard.step([&] { form.statusLine->clear(); });
}

QString expressScanCaption(const ExpressScanDirs& dirs) {
    const QString scans = QStringLiteral("Scans ");
    if (!dirs.RootTempDir.isEmpty() && !dirs.SystemTempDir.isEmpty())
        return scans + dirs.RootTempDir + QStringLiteral(" and ") + dirs.SystemTempDir;
    if (!dirs.RootTempDir.isEmpty())
        return scans + dirs.RootTempDir;
    if (!dirs.SystemTempDir.isEmpty())
        return scans + dirs.SystemTempDir;
    return QStringLiteral("Not Available for this system configuration");
}

void FindExpressScanDirs(MainWindow& form, ExpressScanDirs& dirs) {
    // Written to the caller's object, in loadWindow the one ScanRun holds, so the caption names
    // the same directories.
    dirs = findExpressScanDirs();
    form.setup->expressScanNote->setText(expressScanCaption(dirs));
}

bool isRunNowCommand(const QStringList& arguments) {
    // The arguments are joined first, so a further one prevents the match: "/RunNow x" differs, as
    // does an empty list.
    return arguments.join(QLatin1Char(' '))
               .compare(QLatin1String("/RunNow"), Qt::CaseInsensitive) == 0;
}

}  // namespace mv
