// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <limits>

namespace mv {

// The rules of the filters as a scan takes them when it starts and keeps them
// to its end: a change of the settings while it runs applies to the next scan.
// Plain values, so that a caller may also set them for one run.

// The age rule: with checking on, a file is listed only when it was last
// written before the cutoff (a file written at the cutoff is not). The cutoff
// is kept in milliseconds since the epoch, as the lister gives the times.
struct AgeRule {
    bool checking = false;
    qint64 cutoffMs = std::numeric_limits<qint64>::min();

    // Checking on, with the cutoff given; before an invalid one no file is old enough.
    static AgeRule olderThan(const QDateTime& cutoff) {
        return {true,
                cutoff.isValid() ? cutoff.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min()};
    }
    bool oldEnough(qint64 lastWriteMs) const { return !checking || lastWriteMs < cutoffMs; }
};

// The restriction rule: with the option on, a file any of whose extensions is
// restricted is not offered; a file named CONFIG.TMP never is.
struct RestrictionRule {
    bool on = true;
    // The restricted extensions in upper case (".SYS"); "" first, as the
    // restriction test builds them.
    QStringList restricted{QString()};

    bool refuses(const QString& name) const;
};

}  // namespace mv
