#include <QApplication>
#include <QCoreApplication>
#include <cstdio>

#include "assist/HelpWindow.h"
#include "forms/Form1.h"
#include "platform/Platform.h"
#include "platform/SingleInstance.h"
#include "scan/ListCommand.h"
#include "shell/MainShell.h"
#include "shell/ProgramArguments.h"

int main(int argc, char* argv[]) {
    QStringList given;
    for (int i = 1; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    // Every mode but the window answers without a display.
    const mv::ProgramArguments line = mv::parseProgramArguments(given);
    switch (line.mode) {
        case mv::ProgramArguments::Mode::Help:
            std::fputs(qPrintable(mv::usageText()), stdout);
            return 0;
        case mv::ProgramArguments::Mode::Version: {
            QCoreApplication app(argc, argv);
            std::puts(qPrintable(mv::versionLine()));
            return 0;
        }
        case mv::ProgramArguments::Mode::Invalid:
            std::fprintf(stderr, "morvantis: %s\n", qPrintable(line.error));
            return 2;
        case mv::ProgramArguments::Mode::List: {
            QCoreApplication app(argc, argv);
            mv::installPlatform(mv::makeLinuxPlatform(true));
            return mv::runListCommand(line.arguments);
        }
        case mv::ProgramArguments::Mode::Window:
            break;
    }
    QApplication app(argc, argv);
    mv::installPlatform(mv::makeLinuxPlatform(false));
    const QStringList& arguments = line.arguments;

    // A second start brings the first instance to the front and ends.
    mv::SingleInstance instance(mv::platform().environment().programDir());
    if (!instance.claim())
        return 0;

    int result = 0;
    {
        mv::Form1 form;
        mv::platform().setHelp(
            std::make_unique<mv::HelpWindow>(&form, mv::HelpWindow::shippedPage()));
        mv::MainShell shell(form);
        QObject::connect(&instance, &mv::SingleInstance::activationRequested, &shell,
                         &mv::MainShell::activateFromSecondStart);
        QObject::connect(&shell, &mv::MainShell::programEnded, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        shell.Form1_Load(arguments);
        result = app.exec();
    }
    mv::installPlatform(nullptr);
    return result;
}
