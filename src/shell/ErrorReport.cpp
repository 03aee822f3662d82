/*
 * Turns an unexpected error into a text record at the end of errorlg.txt in the program directory.
 * Both public reporting functions build the same opening lines with recordHead(), add a last line
 * of their own and write through appendRecord(). ReportUnexpectedError() then also shows a message
 * box, and writes first so that the box can mention a failed write.
 */
#include "shell/ErrorReport.h"

#include <QStringList>

#include "platform/MessageService.h"
#include "platform/Platform.h"
#include "platform/TextFile.h"
#include "shell/CallTrace.h"
#include "shell/QuotedItems.h"

namespace mv {

namespace {

QStringList recordHead(qint16 code, const QString& description) {
    return {quotedTextItem(QStringLiteral(" ")), dateTimeItem(platform().environment().now()),
            quotedTextItem(QStringLiteral("Unexpected error #") + codeText(code) +
                           QStringLiteral(" occurred...")),
            quotedTextItem(QStringLiteral("DESCRIPTION - ") + description),
            quotedTextItem(QStringLiteral("THREAD - ") + CallTrace())};
}

void showReport(qint16 code, const QString& description) {
    messageBox(QStringLiteral("Unexpected error #") + codeText(code) +
                   QStringLiteral(" occurred.") + description +
                   QStringLiteral("\r\rHit ENTER or press OK to attempt to resume now."),
               Buttons::Ok, Icon::Critical);
}

// The lines are joined first and appended in a single call, each ending in CR LF. The returned
// Status tests true when the write failed.
Status appendRecord(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return appendToFile(platform().environment().programDir() + QStringLiteral("errorlg.txt"),
                        bytes);
}

}  // namespace

// A number that is not negative gets a space where the minus sign would stand: 7 gives " 7", so
// the text reads "error # 7", while -7 gives "error #-7".
QString codeText(qint16 code) {
    return code < 0 ? QString::number(code) : QLatin1Char(' ') + QString::number(code);
}

void ReportUnexpectedError(qint16 code, const QString& description) {
    QStringList lines = recordHead(code, description);
    lines << quotedTextItem(QStringLiteral(" "));
    // The box says so when the record could not be kept (a full disk): one
    // report for both failures.
    const Status unwritten = appendRecord(lines);
    showReport(code, unwritten ? description + QStringLiteral(" (Not written to the error log: ") +
                                     unwritten->description + QLatin1Char(')')
                               : description);
}

// The count takes the place of the blank closing line, and no box is shown.
void AppendCountedErrorRecord(qint16 code, const QString& description, int count) {
    QStringList lines = recordHead(code, description);
    lines << quotedTextItem(QStringLiteral("COUNTER - ") + QString::number(count));
    appendRecord(lines);
}

}  // namespace mv
