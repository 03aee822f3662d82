// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/shell/ExtensionString.h"

namespace mv {

void ensureEndMarker(QString& extensions) {
    if (!extensions.isEmpty() && !extensions.endsWith(QLatin1Char('.')))
        extensions += QLatin1Char('.');
}

QStringList splitExtensions(const QString& extensions) {
    QString text = extensions;
    ensureEndMarker(text);
    QStringList entries;
    const qsizetype last = text.size() - 1;
    qsizetype start = 0;
    while (start < last) {
        // The end marker lets this search succeed for each entry: ".sys.com" becomes ".sys.com.",
        // last is 8, and start moves 0, 4, 8, giving ".sys" and ".com". Without it next would
        // become -1 and the loop would start over.
        const qsizetype next = text.indexOf(QLatin1Char('.'), start + 1);
        entries.append(text.mid(start, next - start));
        start = next;
    }
    return entries;
}

QString joinExtensions(const QStringList& entries) {
    return entries.join(QString());
}

}  // namespace mv
