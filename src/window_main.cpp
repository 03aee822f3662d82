// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>

#include "core/platform/Platform.h"
#include "core/platform/TimeZone.h"
#include "ui/assist/HelpWindow.h"
#include "ui/forms/MainWindow.h"
#include "ui/platform/QtMessageService.h"
#include "ui/platform/SingleInstance.h"
#include "ui/shell/MainShell.h"

// Starts the windowed program: it installs the Linux platform services, lets one instance claim
// the program directory, then builds the window and its shell and runs the event loop. The
// services have to be in place before the instance check, which takes its directory from them. The
// inner block destroys the shell and the window before the services are taken away, and the value
// of the event loop becomes the exit code.
int main(int argc, char* argv[]) {
    mv::readTimeZoneOnce();
    // The program's name and desktop entry are those of "morvantis", which
    // starts this one.
    QCoreApplication::setApplicationName(QStringLiteral("morvantis"));
    QGuiApplication::setDesktopFileName(QStringLiteral("morvantis"));
    QApplication app(argc, argv);
    auto services = mv::makeLinuxPlatform();
    services->setMessages(std::make_unique<mv::QtMessageService>());
    mv::installPlatform(std::move(services));
    const QStringList arguments = app.arguments().mid(1);

    // A second start brings the first instance to the front and ends.
    mv::SingleInstance instance(mv::platform().environment().programDir());
    if (!instance.claim())
        return 0;

    int result = 0;
    {
        mv::MainWindow form;
        mv::platform().setHelp(
            std::make_unique<mv::HelpWindow>(&form, mv::HelpWindow::shippedPage()));
        mv::MainShell shell(form);
        QObject::connect(&instance, &mv::SingleInstance::activationRequested, &shell,
                         &mv::MainShell::activateFromSecondStart);
        // Queued, so that the quit is delivered by the running event loop; a direct quit() during
        // loadWindow would come before exec() and have no effect.
        QObject::connect(&shell, &mv::MainShell::programEnded, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        shell.loadWindow(arguments);
        result = app.exec();
    }
    mv::installPlatform(nullptr);
    return result;
}
