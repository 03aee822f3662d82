// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include "core/platform/Failure.h"

namespace mv {

// Whether a write may replace an entry that already has the name.
enum class Replace { Existing, Never };

// Whether a write flushes the file and its directory to disk itself, or leaves
// that to its caller, who flushes many files at once (syncfs) before relying
// on any of them.
enum class Flush { Now, Later };

// Writes content as the entry name of the open directory dir (opened for
// reading, so that it can be flushed): into a temporary of its own first
// (temporaryName when no entry has it, else a fresh name), every write checked, flushed to
// disk, then renamed to name and the directory flushed (both flushes only with
// Flush::Now). With Replace::Never an
// existing entry is left alone and the call fails with 58. A new file gets
// mode (less the umask); a replaced one keeps its own mode. On any failure the
// temporary is removed and the entry is as it was. shownPath names the file
// in the failure's description.
Status writeFileAt(int dir, const QByteArray& name, const QByteArray& content, Replace replace,
                   const QString& shownPath, unsigned mode = 0666,
                   const QByteArray& temporaryName = QByteArray(), Flush flush = Flush::Now);

}  // namespace mv
