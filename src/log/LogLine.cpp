/*
 * Puts the date text and five blanks before a log text; a lone blank is returned unstamped.
 */
#include "log/LogLine.h"

#include "scan/DateTexts.h"

namespace mv {

QString logLine(const QString& text, const QDateTime& when) {
    if (text == QLatin1String(" "))
        return text;
    return generalDateText(when) + QStringLiteral("     ") + text;
}

}  // namespace mv
