// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace mv {

// Answers of a message box, with the numbers the program compares them with.
namespace Answer {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
}  // namespace Answer

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };

struct MessageRequest {
    QString text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    QString title = QStringLiteral("Morvantis");
    int defaultButton = 0;  // index of the default button: 0 first, 1 second, 2 third
};

// The answer that the default button of a request gives.
int defaultAnswer(const MessageRequest& request);

// Every modal question and notice of the program goes through this service, so
// that tests answer it and record what was asked.
class MessageService {
  public:
    virtual ~MessageService() = default;
    virtual int show(const MessageRequest& request) = 0;
};

// Shows a message through the installed platform's service.
int messageBox(const MessageRequest& request);
int messageBox(const QString& text, Buttons buttons, Icon icon,
               const QString& title = QStringLiteral("Morvantis"), int defaultButton = 0);

}  // namespace mv
