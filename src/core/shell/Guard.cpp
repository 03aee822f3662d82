// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/shell/Guard.h"

#include <algorithm>

#include "core/shell/CallTrace.h"
#include "core/shell/ErrorReport.h"

namespace mv {

Guard::Guard(const QString& name, std::initializer_list<qint16> ownCodes) : ownCodes_(ownCodes) {
    PushTrace(name);
}

Guard::~Guard() {
    PopTrace();
}

bool Guard::check(const Status& status) {
    // A code of 0 or below counts as success, so such a failure is neither kept nor reported.
    if (!status || status->code <= 0)
        return true;
    // Own codes are tested first: a match replaces any earlier ownFailure_ and bypasses both
    // reported_ and the reporter.
    if (std::find(ownCodes_.begin(), ownCodes_.end(), status->code) != ownCodes_.end()) {
        ownFailure_ = status;
        return false;
    }
    ++reported_;
    if (reporter_)
        reporter_(*status);
    else
        ReportUnexpectedError(status->code, status->description);
    return false;
}

}  // namespace mv
