#include "core/platform/linux/LinuxTrash.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <optional>

#include "core/platform/NativePath.h"
#include "core/platform/linux/FileWriter.h"
#include "core/platform/linux/XdgDirs.h"

namespace mv::trash {

struct Directories {
    FileDescriptor files;
    FileDescriptor info;
    QString infoPath;
    QString topdir;          // empty for the home trash, whose Path= is absolute
    bool unflushed = false;  // holds a .trashinfo not yet flushed to disk
    Status flushFailure;     // why the last flush failed
};

namespace {

// A name in info/ may not be longer than this, suffix included.
constexpr qsizetype NameMax = 255;
const QByteArray InfoSuffix = ".trashinfo";

QByteArray uidText() {
    return QByteArray::number(::getuid());
}

QByteArray child(const QByteArray& dir, const QByteArray& name) {
    return dir.endsWith('/') ? dir + name : dir + '/' + name;
}

// The nearest directory of path that exists (path itself when it does).
QString nearestExisting(QString path) {
    struct stat st {};
    while (::stat(toNativePath(path).constData(), &st) != 0) {
        if (path == QLatin1String("/"))
            return {};
        path = QFileInfo(path).path();
    }
    return path;
}

std::optional<quint64> deviceOf(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(toNativePath(path).constData(), &st) != 0)
        return {};
    return quint64(st.st_dev);
}

// The top directory of the volume that holds dir: the highest directory above
// it on the same device.
QString volumeTop(QByteArray dir, quint64 device) {
    struct stat st {};
    while (dir != "/") {
        const qsizetype slash = dir.lastIndexOf('/');
        const QByteArray parent = slash <= 0 ? QByteArray("/") : dir.left(slash);
        if (::stat(parent.constData(), &st) != 0 || quint64(st.st_dev) != device)
            break;
        dir = parent;
    }
    return fromNativePath(dir);
}

bool writable(const QByteArray& path) {
    return ::access(path.constData(), W_OK | X_OK) == 0;
}

// A directory entry of parent that must be a real directory owned by us; made
// with mode 0700 when missing.
Result<FileDescriptor> ownDirectory(int parent, const QByteArray& name, const QString& where) {
    if (::mkdirat(parent, name.constData(), 0700) != 0 && errno != EEXIST)
        return errnoFailureAt(errno, where);
    // Opened for reading, so that a new entry in it can be flushed to disk.
    FileDescriptor dir(
        ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.get() < 0)
        return errnoFailureAt(errno, where);
    struct stat st {};
    if (::fstat(dir.get(), &st) != 0)
        return errnoFailureAt(errno, where);
    if (st.st_uid != ::getuid())
        return failureAt(Err::PermissionDenied, where);
    return dir;
}

Result<Directories> withSubdirectories(const FileDescriptor& trash, const QString& trashPath,
                                       const QString& topdir) {
    auto files = ownDirectory(trash.get(), "files", trashPath + QStringLiteral("/files"));
    if (!files)
        return files.failure();
    auto info = ownDirectory(trash.get(), "info", trashPath + QStringLiteral("/info"));
    if (!info)
        return info.failure();
    return Directories{std::move(files).value(),
                       std::move(info).value(),
                       trashPath + QStringLiteral("/info"),
                       topdir,
                       false,
                       {}};
}

Result<Directories> openHomeTrash() {
    const QString path = homeTrashPath();
    if (const Status made = makeUserDirectories(path))
        return *made;
    // The data directory is the user's own: a link in it is the user's choice.
    FileDescriptor trash(::open(toNativePath(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (trash.get() < 0)
        return errnoFailureAt(errno, path);
    return withSubdirectories(trash, path, QString());
}

Result<Directories> openTopdirTrash(const QString& topdir, quint64 device) {
    auto components = pathComponents(topdir);
    if (!components)
        return components.failure();
    auto top = openDirectoryNoFollow(*components);
    if (!top)
        return top.failure();
    struct stat st {};
    if (::fstat(top->get(), &st) != 0)
        return errnoFailureAt(errno, topdir);
    if (quint64(st.st_dev) != device)
        return failureAt(Err::PathFileAccessError, topdir);
    const QByteArray topBytes = toNativePath(topdir);

    // The shared trash counts only while it is a real directory with the sticky bit.
    if (::fstatat(top->get(), ".Trash", &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) &&
        (st.st_mode & S_ISVTX)) {
        FileDescriptor shared(
            ::openat(top->get(), ".Trash", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (shared.get() >= 0) {
            const QString path = fromNativePath(child(child(topBytes, ".Trash"), uidText()));
            auto own = ownDirectory(shared.get(), uidText(), path);
            if (own) {
                auto dirs = withSubdirectories(*own, path, topdir);
                if (dirs)
                    return dirs;
            }
        }
    }
    const QByteArray name = ".Trash-" + uidText();
    const QString path = fromNativePath(child(topBytes, name));
    auto own = ownDirectory(top->get(), name, path);
    if (!own)
        return own.failure();
    return withSubdirectories(*own, path, topdir);
}

// The Path= value: absolute for the home trash, relative to the volume's top
// directory for its own trash; percent-encoded.
QByteArray pathValue(const ListedFile& file, const QString& topdir) {
    const QByteArray absolute = child('/' + file.directory.join('/'), file.name);
    QByteArray value = absolute;
    if (!topdir.isEmpty()) {
        QByteArray top = toNativePath(topdir);
        if (!top.endsWith('/'))
            top += '/';
        if (absolute.startsWith(top))
            value = absolute.mid(top.size());
    }
    return value.toPercentEncoding("/");
}

// Renames without replacing an existing entry. Where the file system lacks
// RENAME_NOREPLACE, a check precedes a plain rename.
int renameNoReplace(int fromDir, const QByteArray& from, int toDir, const QByteArray& to) {
    if (::renameat2(fromDir, from.constData(), toDir, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    struct stat st {};
    if (::fstatat(toDir, to.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    return ::renameat(fromDir, from.constData(), toDir, to.constData()) == 0 ? 0 : errno;
}

// The file's name in the trash: its own name first; after a clash the name with
// a random suffix, so that a free name takes one more try however many files
// of that name the trash holds. Cut where the .trashinfo name would be too long.
QByteArray trashName(const QByteArray& name, bool firstTry) {
    const QByteArray suffix =
        firstTry ? QByteArray()
                 : '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    return name.left(NameMax - InfoSuffix.size() - suffix.size()) + suffix;
}

}  // namespace

QString homeTrashPath() {
    return xdgDataHome() + QStringLiteral("/Trash");
}

Run::Run() = default;
Run::~Run() = default;

Result<Directories*> Run::directoriesFor(const ListedFile& file) {
    const quint64 device = file.identity.device;
    auto known = trashes_.find(device);
    if (known == trashes_.end()) {
        if (!homeDeviceKnown_) {
            homeDevice_ = deviceOf(nearestExisting(homeTrashPath()));
            homeDeviceKnown_ = true;
        }
        auto dirs =
            homeDevice_ == device
                ? openHomeTrash()
                : openTopdirTrash(volumeTop('/' + file.directory.join('/'), device), device);
        Result<std::unique_ptr<Directories>> opened =
            dirs ? Result<std::unique_ptr<Directories>>(
                       std::make_unique<Directories>(std::move(dirs).value()))
                 : Result<std::unique_ptr<Directories>>(dirs.failure());
        known = trashes_.emplace(device, std::move(opened)).first;
    }
    if (!known->second)
        return known->second.failure();
    return known->second.value().get();
}

Result<Claim> Run::claim(const ListedFile& file) {
    return claim(file, true);
}

Result<Claim> Run::claim(const ListedFile& file, bool ownNameFirst) {
    auto dirs = directoriesFor(file);
    if (!dirs)
        return dirs.failure();
    const QByteArray info =
        "[Trash Info]\nPath=" + pathValue(file, (*dirs)->topdir) + "\nDeletionDate=" +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")).toLatin1() +
        '\n';
    for (bool firstTry = ownNameFirst;; firstTry = false) {
        const QByteArray name = trashName(file.name, firstTry);
        const QByteArray infoName = name + InfoSuffix;
        // The .trashinfo never replaces another: it claims the name.
        const Status written =
            writeFileAt((*dirs)->info.get(), infoName, info, Replace::Never,
                        (*dirs)->infoPath + QLatin1Char('/') + fromNativePath(infoName), 0600,
                        QByteArray(), Flush::Later);
        if (written && written->code == Err::FileAlreadyExists)
            continue;
        if (written)
            return *written;
        (*dirs)->unflushed = true;
        return Claim{*dirs, name};
    }
}

void Run::flush() {
    for (auto& [device, dirs] : trashes_) {
        if (!dirs || !dirs.value()->unflushed)
            continue;
        Directories& trash = *dirs.value();
        // One flush of the volume for all of them: a flush of each .trashinfo
        // would wait for the disk once per file.
        trash.flushFailure =
            ::syncfs(trash.info.get()) == 0 ? Status() : errnoFailureAt(errno, trash.infoPath);
        trash.unflushed = false;
    }
}

Status Run::move(const ListedFile& file, Claim claimed) {
    for (;;) {
        Directories& trash = *claimed.dirs;
        Status moved = trash.flushFailure;
        if (!moved)
            moved = checkStillListed(file);
        int renameError = 0;
        if (!moved) {
            renameError =
                renameNoReplace(file.dir.get(), file.name, trash.files.get(), claimed.name);
            if (renameError == 0)
                return {};
            moved = errnoFailureAt(renameError, file.path);
        }
        ::unlinkat(trash.info.get(), (claimed.name + InfoSuffix).constData(), 0);
        // A stray entry in files/ without its .trashinfo holds this name: try another.
        if (renameError != EEXIST)
            return moved;
        auto again = claim(file, false);
        if (!again)
            return again.failure();
        flush();
        claimed = std::move(again).value();
    }
}

bool canTake(const QString& path) {
    const auto device = deviceOf(path);
    if (!device)
        return false;
    const QString home = nearestExisting(homeTrashPath());
    if (deviceOf(home) == device)
        return writable(toNativePath(home));
    const QByteArray top = toNativePath(volumeTop(toNativePath(path), *device));
    struct stat st {};
    const QByteArray shared = child(top, ".Trash");
    if (::lstat(shared.constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
        const QByteArray own = child(shared, uidText());
        if (::lstat(own.constData(), &st) == 0) {
            if (S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && writable(own))
                return true;
        } else if (writable(shared)) {
            return true;
        }
    }
    const QByteArray own = child(top, ".Trash-" + uidText());
    if (::lstat(own.constData(), &st) == 0)
        return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && writable(own);
    return writable(top);
}

}  // namespace mv::trash
