// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QListWidget;

namespace mv {

// The "Lo&g" tab: the log list.
class LogTab : public QWidget {
    Q_OBJECT
  public:
    explicit LogTab(QWidget* parent = nullptr);

    QListWidget* logList;  // List1
};

}  // namespace mv
