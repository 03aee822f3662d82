// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <memory>

#include "core/removal/RemovalSession.h"
#include "core/removal/TableRemovalTarget.h"

namespace mv {

class ActivityLog;
class MainWindow;
class Results;
class SettingsModel;

// The window's removal commands: the "Recycle &Bin" and "&Delete" buttons and
// their Edit menu items, run on the window's result table as a RemovalSession.
// While a run goes the window paints and shows its progress, but takes no
// clicks, keys or shortcuts (a click meant for the grid must not act on rows
// that are moving); Esc stops the run after the file in hand. Dialogs and
// message boxes answer as always.
class RemovalCommands : public QObject {
    Q_OBJECT
  public:
    // settings: the trash warning's switch (gRBMessage).
    RemovalCommands(MainWindow& form, Results& results, ActivityLog& log, SettingsModel& settings,
                    RemovalHooks hooks);

    // "&Delete": the permanent deletion of the selected files.
    void deleteSelection();
    // "Recycle &Bin": the warning, then the move of the selected files to the trash.
    void trashSelection();
    // Where the user's trash cannot take files, hides "Recycle &Bin" (button and
    // menu item) for good and moves "&Delete" into the button's place.
    void CheckRecycleBinSupport();
    bool recycleBinSupported() const { return recycleBinSupported_; }
    bool running() const { return session_->running(); }
    // The window is closing: a running removal ends now, logged, without its
    // notice.
    void endForClosing() { session_->endForClosing(); }

  signals:
    // A removal run ended (whatever the answer to its question); firstRow was
    // the first selected row before it (0 for none).
    void runEnded(int firstRow);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Both buttons' run: the selection caption, the busy pointer and the run.
    void runWithBusyPointer(RemovalKind kind);
    // After the run, or after its question was declined: the column widths,
    // runEnded, the status line and the pointer.
    void runFinished();
    void showProgress(int done, int total);

    MainWindow& form_;
    Results& results_;
    ActivityLog& log_;
    SettingsModel& settings_;
    RemovalHooks hooks_;
    // The hooks of the running run (with its progress), and the table as it
    // sees it.
    RemovalHooks runHooks_;
    std::unique_ptr<TableRemovalTarget> target_;
    RemovalSession* session_;
    RemovalKind kind_ = RemovalKind::Delete;
    int firstRow_ = 0;
    QString statusBefore_;
    QString silentVolumeNote_;
    QElapsedTimer progressShown_;
    bool recycleBinSupported_ = true;
    // The button kept hidden, for the event filter: it also sees the events of
    // the button's destruction, when the form that holds it has ended.
    const QObject* hiddenButton_ = nullptr;
};

// Connects the removal buttons and menu items of form to a run on results that
// logs to log. The commands live as long as the form.
RemovalCommands* attachRemoval(MainWindow& form, Results& results, ActivityLog& log,
                               SettingsModel& settings, RemovalHooks hooks = {});

}  // namespace mv
