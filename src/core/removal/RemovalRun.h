// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "core/platform/Removal.h"
#include "core/removal/RemovalTexts.h"
#include "core/results/FileEntry.h"

namespace mv {

class ActivityLog;

// One result row as a removal run reads it.
struct RemovalRow {
    QString name;      // the file's name as listed, without the blanks the grid puts before it
    QString location;  // its directory as listed
    QString sizeText;  // the size and allocated cell texts, trimmed for the log
    QString allocatedText;
    qint64 sizeBytes = 0;  // the size and allocated cell tags
    qint64 allocatedBytes = 0;
    FileIdentity identity;  // as the scan saw the file

    QString path() const { return listedPath(location, name); }
};

// What a run reads from and changes in the window: the result table (rows 1 to
// rowCount()), the selection and the scan summary's totals.
class RemovalTarget {
  public:
    virtual ~RemovalTarget() = default;
    virtual int rowCount() = 0;
    virtual bool isSelected(int row) = 0;
    virtual int selectedCount() = 0;
    virtual int singleSelectionRow() = 0;  // meaningful while one row is selected
    virtual RemovalRow row(int row) = 0;
    // For each removed row, in the run's order: the listed-file count drops by
    // one, ...
    virtual Status dropListedFile() = 0;
    // ... the listed allocated total drops by the row's allocated bytes, ...
    virtual Status dropListedAllocated(qint64 bytes) = 0;
    // ... and "Deleted" is written into the row's blank cell.
    virtual void markDeleted(int row) = 0;
    // After the run: RefreshListBox, then the window layout ...
    virtual void compact() = 0;
    // ... and the scan summary (also after a declined confirmation).
    virtual void reconcileSummary() = 0;
    // While the files are handed over, after each one: done of total so far.
    virtual void showProgress(int done, int total) {
        Q_UNUSED(done);
        Q_UNUSED(total);
    }
};

// The run behind "&Delete" (Delete2) and behind "Recycle &Bin" after its warning
// (Recycle2), to its end without an event loop: a RemovalSession
// (RemovalSession.h) run through.
void Delete2(RemovalTarget& target, ActivityLog& log);
void Recycle2(RemovalTarget& target, ActivityLog& log);
void runRemoval(RemovalKind kind, RemovalTarget& target, ActivityLog& log);

// What became of one row's file in a run: removed by it; already gone when
// its turn came (it leaves the grid, but is neither logged nor counted); or
// kept, for the reason given.
enum class RowFate { Removed, Vanished, Kept };

// What a run did, for its closing entries and its notice.
struct RemovalTally {
    int removed = 0;
    qint64 sizeBytes = 0;
    // The allocated bytes of the removed files whose space went with them: a
    // file with another hard link left keeps its space.
    qint64 recoveredBytes = 0;
    QList<Failure> kept;  // why each kept file stayed
};

// A whole removal of rows as RemovalEngine (RemovalEngine.h) runs it, to its
// end. onRow hears each row's fate right after its file was handled (the held
// ones first).
using RowFateHandler = std::function<void(qsizetype index, RowFate fate)>;
RemovalTally removeRows(RemovalKind kind, const QList<RemovalRow>& rows, ActivityLog& log,
                        const RowFateHandler& onRow);

// After removeRows: the closing entries; when files were kept, a record of
// each in the error log and, with showNotice, the notice followed by their
// reasons.
void finishRemoval(RemovalKind kind, const RemovalTally& tally, ActivityLog& log,
                   bool showNotice = true);

// Whether a file that was not removed is gone all the same. A check that could
// not tell is reported, and the file counts as present.
bool FileIsGone(const RemovalOutcome& outcome);

}  // namespace mv
