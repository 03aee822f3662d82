// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QSocketNotifier;

namespace mv {

// The requests to stop that a program run from a terminal or a service
// manager receives (Ctrl+C, or the request to end that comes before a kill),
// delivered in the event loop of the thread that made this. Only the first
// counts: the program is already stopping. One at a time per process; its end
// restores the default reactions.
class StopSignals : public QObject {
    Q_OBJECT
  public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

    // The exit status that tells which request was obeyed (130 for Ctrl+C,
    // 143 for the request to end); 0 while none came.
    int exitStatus() const { return exitStatus_; }

  signals:
    void received();

  private:
    void readRequest();

    QSocketNotifier* notifier_ = nullptr;
    int exitStatus_ = 0;
};

}  // namespace mv
