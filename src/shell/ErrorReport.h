#pragma once

#include <QString>

namespace mv {

// The code as the report writes it: one leading blank, or a minus sign.
QString codeText(qint16 code);

// Shows "Unexpected error # <code> occurred.<description>" with OK and the
// critical icon, then appends the six-line record to "errorlg.txt" in the
// program directory. A record that cannot be written is lost silently.
void ReportUnexpectedError(qint16 code, const QString& description);

// Appends the counted record (five lines and "COUNTER - n") without a box.
void AppendCountedErrorRecord(qint16 code, const QString& description, int count);

}  // namespace mv
