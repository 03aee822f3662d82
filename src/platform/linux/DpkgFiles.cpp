#include "platform/linux/DpkgFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <QDir>
#include <QHash>
#include <cerrno>

#include "platform/NativePath.h"
#include "platform/linux/FileDescriptor.h"

namespace mv {

namespace {

QByteArray readWhole(int dir, const char* name) {
    FileDescriptor fd(::openat(dir, name, O_RDONLY | O_CLOEXEC));
    QByteArray bytes;
    if (fd.get() < 0)
        return bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return bytes;
        bytes.append(buffer, n);
    }
}

// The directory with every link in it resolved; itself when it cannot be.
// Packages name files by the directories they were built for: on a system
// whose /lib is a link to /usr/lib, a file listed under /lib lies in /usr/lib.
class RealDirectories {
  public:
    const QByteArray& of(const QByteArray& dir) {
        auto it = cache_.find(dir);
        if (it == cache_.end()) {
            char* real = ::realpath(dir.isEmpty() ? "/" : dir.constData(), nullptr);
            QByteArray resolved = real ? QByteArray(real) : dir;
            ::free(real);
            if (resolved == "/")
                resolved.clear();  // a file name follows after a "/"
            it = cache_.insert(dir, resolved);
        }
        return *it;
    }

  private:
    QHash<QByteArray, QByteArray> cache_;
};

}  // namespace

DpkgFiles::DpkgFiles(QString infoDir, QStringList homeRoots)
    : infoDir_(std::move(infoDir)), homeRoots_(std::move(homeRoots)) {}

QStringList DpkgFiles::defaultHomeRoots() {
    return {QStringLiteral("/home"), QStringLiteral("/root"), QDir::homePath()};
}

bool DpkgFiles::mayOwn(const QString& path) {
    for (const QString& home : homeRoots_) {
        if (home.isEmpty() || home == QLatin1String("/"))
            continue;
        if (path.startsWith(home) &&
            (path.size() == home.size() || path[home.size()] == QLatin1Char('/')))
            return false;
    }
    return true;
}

QSet<QString> DpkgFiles::ownedFiles() {
    QSet<QString> owned;
    FileDescriptor info(
        ::open(toNativePath(infoDir_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (info.get() < 0)
        return owned;
    DIR* listing = ::fdopendir(::dup(info.get()));
    if (!listing)
        return owned;
    RealDirectories real;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (!name.endsWith(".list"))
            continue;
        for (const QByteArray& line : readWhole(info.get(), entry->d_name).split('\n')) {
            const qsizetype slash = line.lastIndexOf('/');
            if (slash < 0 || slash == line.size() - 1)
                continue;
            const QByteArray path = real.of(line.left(slash)) + line.mid(slash);
            owned.insert(fromNativePath(path));
        }
    }
    ::closedir(listing);
    return owned;
}

}  // namespace mv
