// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/shell/CallTrace.h"

namespace mv {

namespace {
// Keeps one process-wide string as a stack: pushing appends a backslash and a name, popping cuts
// at the last backslash, and popping when empty changes nothing.
QString& trace() {
    static QString value;
    return value;
}
}  // namespace

const QString& CallTrace() {
    return trace();
}

void PushTrace(const QString& name) {
    trace() += QLatin1Char('\\') + name;
}

void PopTrace() {
    QString& t = trace();
    const qsizetype at = t.lastIndexOf(QLatin1Char('\\'));
    t.truncate(at < 0 ? 0 : at);
}

void ResetTrace() {
    trace().clear();
}

}  // namespace mv
