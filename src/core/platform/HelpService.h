// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace mv {

// Opens the program's help.
class HelpService {
  public:
    virtual ~HelpService() = default;
    virtual void showContext(int context) = 0;  // a topic by its context number
    virtual void showContents() = 0;
    virtual void showIndex() = 0;
};

}  // namespace mv
