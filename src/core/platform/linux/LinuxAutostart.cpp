// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/linux/LinuxAutostart.h"

#include <unistd.h>

#include <QDir>
#include <cerrno>

#include "core/platform/NativePath.h"
#include "core/platform/TextFile.h"
#include "core/platform/linux/FileDescriptor.h"
#include "core/platform/linux/XdgDirs.h"

namespace mv {

namespace {

// One argument of an Exec= key: quoted when it holds a reserved character,
// with '"', '`', '$' and '\' escaped inside the quotes; "%" doubled.
QString execArgument(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString text = argument;
    text.replace(QLatin1Char('%'), QStringLiteral("%%"));
    bool quote = false;
    for (const QChar c : text)
        quote = quote || reserved.contains(c);
    if (!quote)
        return text;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

// The escapes of a string value, which a reader undoes before the quoting.
QString stringValue(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}

}  // namespace

QString LinuxAutostart::folder() {
    return xdgConfigHome() + QStringLiteral("/autostart");
}

QString LinuxAutostart::execLine(const QString& executable) {
    return stringValue(execArgument(executable) + QStringLiteral(" /RunNow"));
}

Status LinuxAutostart::create(const QString& executable) {
    const QString dir = folder();
    if (const Status made = makeUserDirectories(dir))
        return made;
    const QString path = dir + QStringLiteral("/Mrv32St.desktop");
    const QByteArray entry =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Morvantis\n"
        "Comment=Runs the start-up scan of Morvantis\n"
        "Exec=" +
        execLine(executable).toUtf8() +
        "\n"
        "Terminal=false\n";
    return replaceFile(path, entry);
}

Status LinuxAutostart::clean() {
    const QString dir = folder();
    // No CaseSensitive flag: the name filter ignores case. System takes in
    // broken links, which are removed like any other entry.
    const QStringList names = QDir(dir).entryList({QStringLiteral("mrv32st.*")},
                                                  QDir::Files | QDir::Hidden | QDir::System);
    if (names.isEmpty())
        return Failure::of(Err::FileNotFound);
    Status first;
    for (const QString& name : names) {
        const QString path = dir + QLatin1Char('/') + name;
        if (::unlink(toNativePath(path).constData()) != 0 && !first)
            first = errnoFailureAt(errno, path);
    }
    return first;
}

}  // namespace mv
