#include <QApplication>

#include "platform/Platform.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    mv::installPlatform(mv::makeLinuxPlatform(false));
    return 0;
}
