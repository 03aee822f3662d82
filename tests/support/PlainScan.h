// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "core/results/ResultTable.h"
#include "core/scan/AgeFilter.h"
#include "core/scan/RestrictionTest.h"
#include "core/scan/ScanEngine.h"
#include "core/shell/SettingsModel.h"

namespace mv {

struct PlainScanResult {
    int filesFound = 0;
    int packageFiles = 0;
};

// A Complete Scan of root alone (not as a volume) for the given patterns, with
// the age filter off and the default restricted extension, into table.
inline PlainScanResult plainScan(const QString& root, const QString& patterns, ResultTable& table) {
    QString extensions = QStringLiteral(".sys");
    SettingsFlags flags;
    RestrictionTest restriction{extensions, flags};
    restriction.parseUserExtensions();
    SettingsModel settings;
    AgeFilter age{settings};
    age.setOption(AgeOption::Disabled);
    ScanPlan plan;
    plan.roots = {root};
    plan.rootsAreVolumes = false;
    plan.patterns = patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    plan.age = age.rule();
    plan.restriction = restriction.rule();
    ScanTotals totals;
    ScanEngine engine(plan, table, totals);
    engine.run();
    return {totals.FilesFound, engine.packageFiles()};
}

}  // namespace mv
