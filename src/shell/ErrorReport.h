#pragma once

#include <QString>

namespace mv {

// The code as the report writes it: one leading blank, or a minus sign.
QString codeText(qint16 code);

// Shows "Unexpected error # <code> occurred.<description>" with OK and the
// critical icon, and appends the six-line record to "errorlg.txt" in the
// program directory. When the record cannot be written, the error log stays as
// it was and the box adds why.
void ReportUnexpectedError(qint16 code, const QString& description);

// Appends the counted record (five lines and "COUNTER - n") without a box;
// one that cannot be written is left out.
void AppendCountedErrorRecord(qint16 code, const QString& description, int count);

}  // namespace mv
