// SPDX-License-Identifier: GPL-3.0-or-later

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/platform/WindowProgram.h"

namespace mv {

// Replaces the running process with the window program from the application's own directory, so it
// returns only when execv fails, with the reason on stderr and 127 as the result.
int execWindowProgram(const QStringList& arguments) {
    const QByteArray program =
        QFile::encodeName(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                          QLatin1String(kWindowProgramName));
    QList<QByteArray> encoded;
    encoded.reserve(arguments.size());
    for (const QString& argument : arguments)
        encoded.append(QFile::encodeName(argument));
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.constData()));
    // These pointers lead into the arrays of encoded, which must stay alive and unchanged until
    // execv.
    for (QByteArray& argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv(program.constData(), argv.data());
    std::fprintf(stderr, "morvantis: cannot start %s: %s\n", program.constData(),
                 std::strerror(errno));
    return 127;
}

}  // namespace mv
