#pragma once

#include <QDateTime>
#include <QString>

namespace mv {

// The log line of an entry: a single blank stands alone and separates blocks;
// any other text follows the general date form and five blanks.
QString logLine(const QString& text, const QDateTime& when);

}  // namespace mv
