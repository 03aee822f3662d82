// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/scan/ScanPreparation.h"

#include <QDir>

#include "core/platform/MessageService.h"
#include "core/platform/Platform.h"
#include "core/scan/AgeFilter.h"
#include "core/scan/DriveCheck.h"
#include "core/scan/RestrictionTest.h"
#include "core/scan/UnprotectedWarning.h"
#include "core/shell/SettingsModel.h"

namespace mv {

namespace {

// The directory's full path when it exists. Paths are compared as they are:
// the file system tells upper and lower case apart.
QString existingDir(const QString& candidate) {
    if (candidate.isEmpty() || !platform().files().isDirectory(candidate))
        return QString();
    return QDir(candidate).absolutePath();
}

RestrictionRule restrictionRule(const AppSettings& s) {
    // The restriction test splits the extension string afresh for every scan.
    QString extensions = s.UserExtensions;
    SettingsFlags unused;
    RestrictionTest test(extensions, unused);
    test.setFileRestrictions(s.FileRestrictions);
    test.parseUserExtensions();
    return test.rule();
}

}  // namespace

ExpressScanDirs findExpressScanDirs() {
    Environment& env = platform().environment();
    return {existingDir(env.rootTempCandidate()), existingDir(env.systemTempCandidate())};
}

ScanPlan planScan(const SettingsModel& settings, const AgeFilter& age, const ScanRequest& request) {
    const AppSettings& s = settings.values();
    ScanPlan plan;
    plan.kind = request.kind;
    plan.patterns = request.patterns.value_or(s.PatternList);
    plan.optimize = request.optimize.value_or(s.NumFiles);
    plan.age = request.age.value_or(age.rule());
    plan.restriction = restrictionRule(s);
    if (!request.givenRoots.isEmpty()) {
        plan.roots = request.givenRoots;
        plan.rootsAreVolumes = false;
    } else if (request.kind == ScanKind::Complete) {
        plan.roots = s.DriveList;
    } else {
        plan.rootsAreVolumes = false;
        for (const QString& dir :
             {request.expressDirs.RootTempDir, request.expressDirs.SystemTempDir})
            if (!dir.isEmpty())
                plan.roots << dir;
    }
    return plan;
}

std::optional<ScanPlan> prepareScan(const SettingsModel& settings, const AgeFilter& age,
                                    const ScanRequest& request, const std::function<bool()>& busy) {
    ScanPlan plan = planScan(settings, age, request);
    // Given roots stand for the ticked drives of a Complete Scan; an Express
    // Scan asks for a ticked drive whatever it lists.
    const bool driveTicked = !settings.values().DriveList.isEmpty() ||
                             (request.kind == ScanKind::Complete && !request.givenRoots.isEmpty());
    if (scanCriteriaMissing(int(plan.patterns.size()), driveTicked) || (busy && busy()))
        return std::nullopt;
    const bool restrictionsOff = !plan.restriction.on;
    const bool dateCheckingOff = !plan.age.checking;
    if ((restrictionsOff || dateCheckingOff) &&
        ConfirmUnprotectedScan(restrictionsOff, dateCheckingOff) == Answer::Cancel)
        return std::nullopt;
    return plan;
}

}  // namespace mv
