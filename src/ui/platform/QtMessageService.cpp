// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/platform/QtMessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace mv {

namespace {

// Turns a message request into a modal QMessageBox and its result back into an Answer value. The
// table from buttonsOf() serves three purposes in show(): it adds the buttons, gives the default
// button's index its meaning, and translates the clicked button. The order of its entries is
// therefore part of the contract with callers.
struct ButtonSpec {
    QMessageBox::StandardButton button;
    int answer;
};

std::vector<ButtonSpec> buttonsOf(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return {{QMessageBox::Ok, Answer::Ok}};
        case Buttons::OkCancel:
            return {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}};
        case Buttons::YesNo:
            return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
        case Buttons::YesNoCancel:
            return {{QMessageBox::Yes, Answer::Yes},
                    {QMessageBox::No, Answer::No},
                    {QMessageBox::Cancel, Answer::Cancel}};
    }
    return {};
}

// Icon::None leaves the switch and gets the NoIcon below.
QMessageBox::Icon iconOf(Icon icon) {
    switch (icon) {
        case Icon::Critical:
            return QMessageBox::Critical;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

int QtMessageService::show(const MessageRequest& request) {
    // The box starts without buttons, so that it holds just those added from the table.
    QMessageBox box(iconOf(request.icon), request.title, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    const auto choices = buttonsOf(request.buttons);
    for (const auto& choice : choices)
        box.addButton(choice.button);
    // The index counts from 0 in table order. For YesNo, 1 makes No the default, while -1 or 2 is
    // out of range and falls back to 0, Yes.
    const int defaultIndex =
        request.defaultButton >= 0 && request.defaultButton < int(choices.size())
            ? request.defaultButton
            : 0;
    box.setDefaultButton(choices[defaultIndex].button);
    // Closing the box with Esc or its close box answers Cancel where there is one,
    // otherwise the only or default answer.
    const auto result = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& choice : choices)
        if (choice.button == result)
            return choice.answer;
    // Reached only when the result matches none of the offered buttons. Cancel is then preferred
    // if the table has it.
    for (const auto& choice : choices)
        if (choice.answer == Answer::Cancel)
            return Answer::Cancel;
    return defaultAnswer(request);
}

}  // namespace mv
