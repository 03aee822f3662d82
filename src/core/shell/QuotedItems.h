// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace mv {

// The quoted-item form of the program's text files: one item per line, text
// items between double quotes (inner quotes not doubled), date-time items
// between "#" as #yyyy-MM-dd hh:mm:ss# (the date alone at midnight).
QString quotedTextItem(const QString& text);
QString dateTimeItem(const QDateTime& when);

// The field reader: splits one line into its fields. Leading blanks are skipped;
// a field that begins with a double quote runs to the next one (commas inside
// belong to it); any other field ends at the next comma or the end of the line.
QStringList readFields(const QString& line);

// Splits file contents into lines, accepting CR LF and LF alone.
QStringList splitLines(const QString& contents);

}  // namespace mv
