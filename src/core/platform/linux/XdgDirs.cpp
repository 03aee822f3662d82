// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/linux/XdgDirs.h"

#include <sys/stat.h>

#include <QDir>
#include <cerrno>

#include "core/platform/NativePath.h"
#include "core/platform/linux/FileDescriptor.h"

namespace mv {

namespace {
QString baseDir(const char* variable, const QString& fallback) {
    const QString value = qEnvironmentVariable(variable);
    // An unset, empty or relative value falls through to the default, whose text must begin with a
    // slash because it is appended directly to the home path.
    if (value.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(value);
    return QDir::homePath() + fallback;
}
}  // namespace

QString xdgDataHome() {
    return baseDir("XDG_DATA_HOME", QStringLiteral("/.local/share"));
}

QString xdgConfigHome() {
    return baseDir("XDG_CONFIG_HOME", QStringLiteral("/.config"));
}

Status makeUserDirectories(const QString& path) {
    const QByteArray bytes = toNativePath(QDir::cleanPath(path));
    // Starts at 1 so the leading slash yields no empty prefix; /a/b makes /a, then /a/b when end
    // reaches the size. Directories already there keep their mode.
    for (qsizetype end = 1; end <= bytes.size(); ++end) {
        if (end < bytes.size() && bytes[end] != '/')
            continue;
        const QByteArray prefix = bytes.left(end);
        if (::mkdir(prefix.constData(), 0700) != 0 && errno != EEXIST)
            return errnoFailureAt(errno, fromNativePath(prefix));
    }
    return {};
}

}  // namespace mv
