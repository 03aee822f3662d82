#include <QApplication>
#include <QCoreApplication>
#include <cstring>

#include "assist/HelpWindow.h"
#include "forms/Form1.h"
#include "platform/Platform.h"
#include "platform/SingleInstance.h"
#include "scan/ListCommand.h"
#include "shell/MainShell.h"

int main(int argc, char* argv[]) {
    if (argc > 1 && std::strcmp(argv[1], "--list") == 0) {
        QCoreApplication app(argc, argv);
        mv::installPlatform(mv::makeLinuxPlatform(true));
        return mv::runListCommand(QCoreApplication::arguments().mid(2));
    }
    QApplication app(argc, argv);
    mv::installPlatform(mv::makeLinuxPlatform(false));
    const QStringList arguments = app.arguments().mid(1);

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
