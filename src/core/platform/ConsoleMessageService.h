// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/platform/MessageService.h"

namespace mv {

// For the command-line mode: prints the text to standard error and takes the
// default button, so that no question waits for an answer.
class ConsoleMessageService : public MessageService {
  public:
    int show(const MessageRequest& request) override;
};

}  // namespace mv
