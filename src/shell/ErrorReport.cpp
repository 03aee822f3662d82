#include "shell/ErrorReport.h"

#include <QFile>
#include <QStringList>

#include "platform/MessageService.h"
#include "platform/Platform.h"
#include "shell/CallTrace.h"
#include "shell/QuotedItems.h"

namespace mv {

namespace {

QStringList recordHead(qint16 code, const QString& description) {
    return {quotedTextItem(QStringLiteral(" ")),
            dateTimeItem(platform().environment().now()),
            quotedTextItem(QStringLiteral("Unexpected error #") + codeText(code) +
                           QStringLiteral(" occurred...")),
            quotedTextItem(QStringLiteral("DESCRIPTION - ") + description),
            quotedTextItem(QStringLiteral("THREAD - ") + CallTrace())};
}

void appendRecord(const QStringList& lines) {
    QFile file(platform().environment().programDir() + QStringLiteral("errorlg.txt"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
    file.write(bytes);
}

}  // namespace

QString codeText(qint16 code) {
    return code < 0 ? QString::number(code) : QLatin1Char(' ') + QString::number(code);
}

void ReportUnexpectedError(qint16 code, const QString& description) {
    messageBox(QStringLiteral("Unexpected error #") + codeText(code) + QStringLiteral(" occurred.") +
                   description + QStringLiteral("\r\rHit ENTER or press OK to attempt to resume now."),
               Buttons::Ok, Icon::Critical);
    QStringList lines = recordHead(code, description);
    lines << quotedTextItem(QStringLiteral(" "));
    appendRecord(lines);
}

void AppendCountedErrorRecord(qint16 code, const QString& description, int count) {
    QStringList lines = recordHead(code, description);
    lines << quotedTextItem(QStringLiteral("COUNTER - ") + QString::number(count));
    appendRecord(lines);
}

}  // namespace mv
