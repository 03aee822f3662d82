// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

#include "core/removal/RemovalRun.h"

class QTimer;

namespace mv {

class ActivityLog;
class RemovalEngine;

// One removal run from its question to its closing entries, without a window;
// shaped like a scan's session.
//
// start() asks about the selected rows of the target (none selected: the
// notice; declined: the summary is rewritten) and, when the answer is Yes,
// hands their files to a RemovalEngine. The run then goes on in short steps
// of the event loop, so that the caller's window keeps painting and its Esc
// and closing get through: each step takes what the engine's worker has done
// and marks the removed rows ("Deleted"), lowers the listed totals and emits
// progress. At the end the closing entries are logged, the kept files are
// recorded and noticed, the table compacted, the summary rewritten, and
// finished is emitted. Nothing in a run opens a nested event loop but the
// message boxes.
class RemovalSession : public QObject {
    Q_OBJECT
  public:
    explicit RemovalSession(ActivityLog& log, QObject* parent = nullptr);
    ~RemovalSession() override;

    bool running() const { return engine_ != nullptr; }
    // Asks, then starts the run on target, which must stay until finished.
    // False when no run started (nothing selected, the question declined, a
    // run going); finished is not emitted then.
    bool start(RemovalKind kind, RemovalTarget& target);
    // Esc: no further file goes; the run ends once the file in hand is done,
    // or soon without it when its volume does not answer.
    void requestStop();
    // The window is closing: the run ends now as a stopped one, with its
    // closing entries logged but without the notice.
    void endForClosing();
    // Runs the rest of the run here, without the event loop (the command line
    // and the tests).
    void runToEnd();

  signals:
    // done of total selected files have their fate.
    void progress(int done, int total);
    // A volume did not answer within a few seconds; its files stay. Once per
    // volume and run.
    void volumeNotAnswering(const QString& volume);
    void finished();

  private:
    void step();
    bool advance(std::chrono::milliseconds budget);
    void finish(bool showNotice);
    void rowDone(qsizetype index, RowFate fate);
    QString guardName() const;

    ActivityLog& log_;
    QTimer* stepper_;
    RemovalKind kind_ = RemovalKind::Delete;
    RemovalTarget* target_ = nullptr;
    QList<int> positions_;  // the table row of each file of the run
    QList<qint64> allocated_;
    std::unique_ptr<RemovalEngine> engine_;
    int done_ = 0;
    bool stepping_ = false;
};

}  // namespace mv
