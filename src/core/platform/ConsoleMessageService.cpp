// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/ConsoleMessageService.h"

#include <QTextStream>

namespace mv {

// Prints a message to standard error, turning carriage returns into line feeds, and at once
// returns its default answer.
int ConsoleMessageService::show(const MessageRequest& request) {
    QTextStream err(stderr);
    QString text = request.text;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    err << text << Qt::endl;
    return defaultAnswer(request);
}

}  // namespace mv
