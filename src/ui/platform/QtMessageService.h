#pragma once

#include "core/platform/MessageService.h"

namespace mv {

// Modal QMessageBox on the active window.
class QtMessageService : public MessageService {
  public:
    int show(const MessageRequest& request) override;
};

}  // namespace mv
