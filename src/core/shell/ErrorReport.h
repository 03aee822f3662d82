// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>

#include "core/platform/Failure.h"

namespace mv {

// The code as the report writes it: one leading blank, or a minus sign.
QString codeText(qint16 code);

// The error log "errorlg.txt" keeps its last records only: a report that would
// pass this many drops the oldest.
inline constexpr int kErrorLogRecords = 1000;

// Shows "Unexpected error # <code> occurred.<description>" with OK and the
// critical icon, and appends the six-line record to "errorlg.txt" in the
// program directory. When the record cannot be written, the error log stays as
// it was and the box adds why.
void ReportUnexpectedError(qint16 code, const QString& description);

// Reports at once the failures of one operation that went on past each of them
// (the settings loader's skipped lines): every failure gets its record, all
// written in one go, and one box opens with the first failure's code, names
// how many there were ("<count> <what>:") and gives the first few
// descriptions. A single failure is reported as ReportUnexpectedError does.
void ReportUnexpectedErrors(const QList<Failure>& failures, const QString& what);

// Appends a record of each failure without a box, for an operation whose own
// notice names them; records that cannot be written are left out.
void AppendErrorRecords(const QList<Failure>& failures);

// Appends the counted record (five lines and "COUNTER - n") without a box;
// one that cannot be written is left out.
void AppendCountedErrorRecord(qint16 code, const QString& description, int count);

}  // namespace mv
