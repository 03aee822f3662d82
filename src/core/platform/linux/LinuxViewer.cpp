#include "core/platform/linux/LinuxViewer.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "core/platform/NativePath.h"
#include "core/platform/linux/FileDescriptor.h"
#include "core/platform/linux/Spawn.h"

namespace mv {

namespace {
QString executable(const QString& program) {
    if (!program.contains(QLatin1Char('/')))
        return QStandardPaths::findExecutable(program);
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}
}  // namespace

const QStringList& LinuxViewer::editors() {
    static const QStringList list{QStringLiteral("gnome-text-editor"),
                                  QStringLiteral("gedit"),
                                  QStringLiteral("kate"),
                                  QStringLiteral("kwrite"),
                                  QStringLiteral("mousepad"),
                                  QStringLiteral("xed"),
                                  QStringLiteral("pluma"),
                                  QStringLiteral("featherpad")};
    return list;
}

QString LinuxViewer::findViewer() {
    // A viewer the user named is the only one tried.
    const QString chosen = qEnvironmentVariable("MORVANTIS_VIEWER");
    if (!chosen.isEmpty())
        return executable(chosen);
    for (const QString& editor : editors())
        if (const QString found = executable(editor); !found.isEmpty())
            return found;
    return executable(QStringLiteral("xdg-open"));
}

Status LinuxViewer::open(const QString& path) {
    const QString program = findViewer();
    if (program.isEmpty())
        return Failure::of(Err::FileNotFound);
    if (Status failed = spawnDetached(toNativePath(program), {toNativePath(path)}))
        return failureAt(Err::PathFileAccessError,
                         program + QStringLiteral(" (") + failed->description + QLatin1Char(')'));
    return {};
}

}  // namespace mv
