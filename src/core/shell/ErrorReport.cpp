// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/shell/ErrorReport.h"

#include <QFile>
#include <QStringList>

#include "core/platform/MessageService.h"
#include "core/platform/Platform.h"
#include "core/platform/TextFile.h"
#include "core/shell/CallTrace.h"
#include "core/shell/QuotedItems.h"

namespace mv {

namespace {

QStringList recordHead(qint16 code, const QString& description) {
    return {quotedTextItem(QStringLiteral(" ")), dateTimeItem(platform().environment().now()),
            quotedTextItem(QStringLiteral("Unexpected error #") + codeText(code) +
                           QStringLiteral(" occurred...")),
            quotedTextItem(QStringLiteral("DESCRIPTION - ") + description),
            quotedTextItem(QStringLiteral("THREAD - ") + CallTrace())};
}

// The fewest bytes a record can take; a log shorter than this many records'
// worth cannot hold too many, and is not read back.
constexpr qint64 kShortestRecord = 89;

// How many failures the box of a batch spells out.
constexpr int kFailuresShown = 3;

void showReport(qint16 code, const QString& description) {
    messageBox(QStringLiteral("Unexpected error #") + codeText(code) +
                   QStringLiteral(" occurred.") + description +
                   QStringLiteral("\r\rHit ENTER or press OK to attempt to resume now."),
               Buttons::Ok, Icon::Critical);
}

QString errorLogPath() {
    return platform().environment().programDir() + QStringLiteral("errorlg.txt");
}

// Keeps the last kErrorLogRecords records: a record starts with the blank item
// that a date item follows. A log that cannot be read or replaced is left as it
// is, and the next report tries again.
void trimErrorLog() {
    const QString path = errorLogPath();
    QFile file(path);
    if (file.size() < kShortestRecord * kErrorLogRecords || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    file.close();
    QList<qsizetype> starts;
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', at);
        end = end < 0 ? bytes.size() : end + 1;
        if (bytes.mid(at, end - at).trimmed() == "\" \"" && bytes.mid(end, 1) == "#")
            starts.append(at);
        at = end;
    }
    if (starts.size() > kErrorLogRecords)
        replaceFile(path, bytes.mid(starts[starts.size() - kErrorLogRecords]));
}

Status appendRecords(const QList<QStringList>& records) {
    QByteArray bytes;
    for (const QStringList& record : records)
        for (const QString& line : record)
            bytes += line.toUtf8() + "\r\n";
    const Status written = appendToFile(errorLogPath(), bytes);
    if (!written)
        trimErrorLog();
    return written;
}

QStringList reportRecord(qint16 code, const QString& description) {
    QStringList lines = recordHead(code, description);
    lines << quotedTextItem(QStringLiteral(" "));
    return lines;
}

QString unwrittenNote(const Status& unwritten) {
    return QStringLiteral(" (Not written to the error log: ") + unwritten->description +
           QLatin1Char(')');
}

}  // namespace

QString codeText(qint16 code) {
    return code < 0 ? QString::number(code) : QLatin1Char(' ') + QString::number(code);
}

void ReportUnexpectedError(qint16 code, const QString& description) {
    // The box says so when the record could not be kept (a full disk): one
    // report for both failures.
    const Status unwritten = appendRecords({reportRecord(code, description)});
    showReport(code, unwritten ? description + unwrittenNote(unwritten) : description);
}

void ReportUnexpectedErrors(const QList<Failure>& failures, const QString& what) {
    if (failures.size() == 1)
        ReportUnexpectedError(failures.first().code, failures.first().description);
    if (failures.size() < 2)
        return;
    QList<QStringList> records;
    QStringList shown;
    for (const Failure& failure : failures) {
        records << reportRecord(failure.code, failure.description);
        if (shown.size() < kFailuresShown)
            shown << failure.description;
    }
    const Status unwritten = appendRecords(records);
    QString text = QString::number(failures.size()) + QLatin1Char(' ') + what +
                   QStringLiteral(":\r") + shown.join(QLatin1Char('\r'));
    if (failures.size() > shown.size())
        text += QStringLiteral("\rand %1 more.").arg(failures.size() - shown.size());
    text += unwritten ? unwrittenNote(unwritten)
                      : QStringLiteral("\rEach is recorded in the error log.");
    showReport(failures.first().code, text);
}

void AppendErrorRecords(const QList<Failure>& failures) {
    QList<QStringList> records;
    for (const Failure& failure : failures)
        records << reportRecord(failure.code, failure.description);
    appendRecords(records);
}

void AppendCountedErrorRecord(qint16 code, const QString& description, int count) {
    QStringList lines = recordHead(code, description);
    lines << quotedTextItem(QStringLiteral("COUNTER - ") + QString::number(count));
    appendRecords({lines});
}

}  // namespace mv
