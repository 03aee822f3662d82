// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include "core/platform/MessageService.h"
#include "core/platform/Removal.h"

namespace mv {

MessageRequest noSelectionMessage();
// The notice after the platform reported that not every file was removed.
MessageRequest inUseMessage();
// That notice, followed by why the files were kept: the first few reasons, and
// how many more there are.
MessageRequest keptFilesMessage(const QList<Failure>& kept);
// The question before a run: about the one file by name, or about the count.
MessageRequest confirmationMessage(RemovalKind kind, int selectedCount, const QString& singleName);
// The text of the warning dialog shown before files go to the trash.
QString recycleBinWarningText();

// The status line while a run hands its files over.
QString progressText(RemovalKind kind, int done, int total);

// Why a file stayed: its volume did not answer while the file was in hand;
// the file lies on a volume that had stopped answering earlier in the run; the
// run was stopped while the file's volume had not answered yet.
Failure notAnsweringFailure(const QString& path);
Failure silentVolumeFailure(const QString& path);
Failure stoppedWhileWaitingFailure(const QString& path);

// The log entry of one removed file, before its time stamp.
QString removedFileEntry(RemovalKind kind, const QString& location, const QString& name,
                         const QString& sizeText, const QString& allocatedText);
// The entries that close a run, after the per-file ones; none when nothing
// was removed.
QStringList totalEntries(RemovalKind kind, int removedCount, qint64 sizeTotal,
                         qint64 allocatedTotal);

}  // namespace mv
