// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/shell/Startup.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include "core/platform/Platform.h"
#include "core/shell/AppSettings.h"
#include "core/shell/Guard.h"
#include "ui/forms/MainScreenTab.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/PatternsTab.h"
#include "ui/forms/SetupTab.h"
#include "ui/forms/Twips.h"

namespace mv {

WindowPlacement windowPlacementFor(int screenWidth, int screenHeight) {
    WindowPlacement p;
    p.width = screenWidth - 1800;
    p.height = screenHeight < 8000 ? screenHeight - 1900 : screenHeight - 2900;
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

namespace {

// The directory's full path when it exists. Paths are compared as they are:
// the file system tells upper and lower case apart.
QString existingDir(const QString& candidate) {
    if (candidate.isEmpty() || !QFileInfo(candidate).isDir())
        return QString();
    return QDir(candidate).absolutePath();
}

}  // namespace

void FindExpressScanDirs(MainWindow& form, ExpressScanDirs& dirs) {
    Environment& env = platform().environment();
    dirs.RootTempDir = existingDir(env.rootTempCandidate());
    dirs.SystemTempDir = existingDir(env.systemTempCandidate());
    form.setup->expressScanNote->setText(expressScanCaption(dirs));
}

void selectSystemVolume(MainWindow& form, const SettingsFlags& flags) {
    if (!flags.DriveListIsNew)
        return;
    const QString system = platform().environment().systemVolume();
    for (QCheckBox* box : form.patterns->driveBoxes)
        if (PatternsTab::driveCaption(box).compare(system, Qt::CaseInsensitive) == 0)
            box->setChecked(true);
}

bool isRunNowCommand(const QStringList& arguments) {
    return arguments.join(QLatin1Char(' '))
               .compare(QLatin1String("/RunNow"), Qt::CaseInsensitive) == 0;
}

}  // namespace mv
