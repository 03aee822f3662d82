#include <QApplication>
#include <QCoreApplication>
#include <cstring>

#include "platform/Platform.h"
#include "scan/ListCommand.h"

int main(int argc, char* argv[]) {
    if (argc > 1 && std::strcmp(argv[1], "--list") == 0) {
        QCoreApplication app(argc, argv);
        mv::installPlatform(mv::makeLinuxPlatform(true));
        return mv::runListCommand(QCoreApplication::arguments().mid(2));
    }
    QApplication app(argc, argv);
    mv::installPlatform(mv::makeLinuxPlatform(false));
    return 0;
}
