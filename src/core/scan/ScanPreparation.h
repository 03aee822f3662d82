// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>
#include <optional>

#include "core/scan/ExpressScanDirs.h"
#include "core/scan/ScanEngine.h"
#include "core/scan/ScanRules.h"

namespace mv {

class AgeFilter;
class SettingsModel;

// The two directories an Express Scan lists, found through the platform: each
// the full path of the temporary directory when it exists, or empty.
ExpressScanDirs findExpressScanDirs();

// What the one who starts a scan asks for beyond the settings. The overrides
// hold for this scan only and leave the settings as they are.
struct ScanRequest {
    ScanKind kind = ScanKind::Complete;
    // Roots walked in place of the ticked drives (Complete) or of the Express
    // directories (Express); they stand for ticked drives only in a Complete Scan.
    QStringList givenRoots;
    // Where an Express Scan looks when no roots are given (findExpressScanDirs()).
    ExpressScanDirs expressDirs;
    std::optional<QStringList> patterns;
    std::optional<AgeRule> age;
    std::optional<bool> optimize;
};

// The plan of a scan as the settings stand now: the roots, the patterns, the
// Optimize cap and the age and restriction rules, which the scan keeps to its
// end. No question is asked.
ScanPlan planScan(const SettingsModel& settings, const AgeFilter& age, const ScanRequest& request);

// The steps before every scan, the same in both programs: the plan, the check
// that there is a pattern and a ticked drive (with its message), then, when a
// protective rule is off, the question whether to scan unprotected (through
// the message service). busy, when given, is asked after the check: a scan
// that runs already keeps the question from being asked. No plan when the
// scan must not start.
std::optional<ScanPlan> prepareScan(const SettingsModel& settings, const AgeFilter& age,
                                    const ScanRequest& request,
                                    const std::function<bool()>& busy = {});

}  // namespace mv
