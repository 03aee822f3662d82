// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace mv {

// File names on Linux are bytes, usually but not always UTF-8. A name is decoded
// as UTF-8 where it is valid; every byte of an invalid sequence becomes the lone
// surrogate U+DC00 + byte (as Python's "surrogateescape" does), which no valid
// UTF-8 text can produce. Encoding reverses it, so that a name read from a
// directory can be handed back to the system unchanged: QFile::decodeName turns
// such bytes into U+FFFD and loses them.
QString fromNativePath(const char* bytes, qsizetype length);
inline QString fromNativePath(const QByteArray& bytes) {
    return fromNativePath(bytes.constData(), bytes.size());
}
QByteArray toNativePath(QStringView path);

}  // namespace mv
