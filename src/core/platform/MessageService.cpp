// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/MessageService.h"

#include "core/platform/Platform.h"

namespace mv {

// Works out which answer a message's default button stands for, and passes messages to the
// installed platform's service. The longer messageBox packs its arguments into a request for the
// shorter one, which needs a platform installed first.
int defaultAnswer(const MessageRequest& request) {
    switch (request.buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::OkCancel:
            return request.defaultButton == 1 ? Answer::Cancel : Answer::Ok;
        case Buttons::YesNo:
            return request.defaultButton == 1 ? Answer::No : Answer::Yes;
        // Index 2 gives Cancel; an index outside 1 and 2 gives Yes.
        case Buttons::YesNoCancel:
            return request.defaultButton == 1   ? Answer::No
                   : request.defaultButton == 2 ? Answer::Cancel
                                                : Answer::Yes;
    }
    return Answer::Ok;
}

int messageBox(const MessageRequest& request) {
    return platform().messages().show(request);
}

int messageBox(const QString& text, Buttons buttons, Icon icon, const QString& title,
               int defaultButton) {
    return messageBox(MessageRequest{text, buttons, icon, title, defaultButton});
}

}  // namespace mv
