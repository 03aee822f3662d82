// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/platform/MessageService.h"

namespace mv {

// Modal QMessageBox on the active window.
class QtMessageService : public MessageService {
  public:
    int show(const MessageRequest& request) override;
};

}  // namespace mv
