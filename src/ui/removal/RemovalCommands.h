// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include "core/removal/TableRemovalTarget.h"

namespace mv {

class ActivityLog;
class MainWindow;
class Results;
class SettingsModel;

// The window's removal commands: the "Recycle &Bin" and "&Delete" buttons and
// their Edit menu items, run on the window's result table.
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

  signals:
    // A removal run ended (whatever the answer to its question); firstRow was
    // the first selected row before it (0 for none).
    void runEnded(int firstRow);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Both buttons' run: the selection caption, the busy pointer, the run, a
    // repaint and the column widths.
    void runWithBusyPointer(RemovalKind kind);

    MainWindow& form_;
    Results& results_;
    ActivityLog& log_;
    SettingsModel& settings_;
    RemovalHooks hooks_;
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
