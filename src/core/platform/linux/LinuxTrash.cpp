// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/linux/LinuxTrash.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <cerrno>
#include <optional>

#include "core/platform/NativePath.h"
#include "core/platform/linux/FileWriter.h"
#include "core/platform/linux/XdgDirs.h"

namespace mv::trash {

struct Directories {
    FileDescriptor trash;  // the trash directory itself, opened for reading
    FileDescriptor files;
    FileDescriptor info;
    QString infoPath;
    QString topdir;          // empty for the home trash, whose Path= is absolute
    bool unflushed = false;  // holds a .trashinfo not yet flushed to disk
    Status flushFailure;     // why the last flush failed
    FileDescriptor claims;   // the run's list of claimed names, locked
    QByteArray claimsName;

    Directories() = default;
    Directories(Directories&&) = default;
    ~Directories() {
        if (claims.get() >= 0)
            ::unlinkat(trash.get(), claimsName.constData(), 0);
    }
};

namespace {

// A name in info/ may not be longer than this, suffix included.
constexpr qsizetype NameMax = 255;
const QByteArray InfoSuffix = ".trashinfo";
// The lists of claimed names: ".morvantis-<random>.claims" in the trash
// directory, beside files/ and info/, where no trash reader looks.
const QByteArray ClaimsPrefix = ".morvantis-";
const QByteArray ClaimsSuffix = ".claims";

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

Result<Directories> withSubdirectories(FileDescriptor trash, const QString& trashPath,
                                       const QString& topdir) {
    auto files = ownDirectory(trash.get(), "files", trashPath + QStringLiteral("/files"));
    if (!files)
        return files.failure();
    auto info = ownDirectory(trash.get(), "info", trashPath + QStringLiteral("/info"));
    if (!info)
        return info.failure();
    Directories dirs;
    dirs.trash = std::move(trash);
    dirs.files = std::move(files).value();
    dirs.info = std::move(info).value();
    dirs.infoPath = trashPath + QStringLiteral("/info");
    dirs.topdir = topdir;
    return dirs;
}

Result<Directories> openHomeTrash() {
    const QString path = homeTrashPath();
    if (const Status made = makeUserDirectories(path))
        return *made;
    // The data directory is the user's own: a link in it is the user's choice.
    FileDescriptor trash(
        ::open(toNativePath(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (trash.get() < 0)
        return errnoFailureAt(errno, path);
    return withSubdirectories(std::move(trash), path, QString());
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
                auto dirs = withSubdirectories(std::move(own).value(), path, topdir);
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
    return withSubdirectories(std::move(own).value(), path, topdir);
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

// Removes the .trashinfo files that a run which died before moving their files
// left: the names on its list of claims (no longer locked) with no file in
// files/. The list goes afterwards.
void sweepClaimsOfDeadRuns(const Directories& dirs) {
    DIR* listing = ::fdopendir(::dup(dirs.trash.get()));
    if (!listing)
        return;
    QList<QByteArray> lists;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArrayView name(entry->d_name);
        if (name.startsWith(ClaimsPrefix) && name.endsWith(ClaimsSuffix))
            lists << name.toByteArray();
    }
    ::closedir(listing);
    for (const QByteArray& list : lists) {
        const FileDescriptor fd(
            ::openat(dirs.trash.get(), list.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        // A run that still holds its lock is alive.
        if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        QByteArray bytes;
        char block[4096];
        ssize_t n = 0;
        while ((n = ::read(fd.get(), block, sizeof block)) > 0)
            bytes.append(block, n);
        if (n < 0)
            continue;
        // "/name" strikes a name out: its claim was not taken.
        QSet<QByteArray> claimed;
        for (const QByteArray& name : bytes.split('\0')) {
            if (name.startsWith('/'))
                claimed.remove(name.mid(1));
            else if (!name.isEmpty() && !name.contains('/'))
                claimed.insert(name);
        }
        struct stat st {};
        for (const QByteArray& name : claimed) {
            if (::fstatat(dirs.files.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 &&
                errno == ENOENT)
                ::unlinkat(dirs.info.get(), (name + InfoSuffix).constData(), 0);
        }
        ::unlinkat(dirs.trash.get(), list.constData(), 0);
    }
}

// Notes name on the run's list of claims, made and locked at the first claim.
Status noteClaim(Directories& dirs, const QByteArray& name) {
    if (dirs.claims.get() < 0) {
        for (;;) {
            dirs.claimsName = ClaimsPrefix +
                              QByteArray::number(QRandomGenerator::global()->generate64(), 36) +
                              ClaimsSuffix;
            FileDescriptor list(
                ::openat(dirs.trash.get(), dirs.claimsName.constData(),
                         O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (list.get() < 0 && errno == EEXIST)
                continue;
            if (list.get() < 0 || ::flock(list.get(), LOCK_EX) != 0)
                return errnoFailureAt(errno, dirs.infoPath);
            dirs.claims = std::move(list);
            break;
        }
    }
    const QByteArray line = name + '\0';
    if (::write(dirs.claims.get(), line.constData(), size_t(line.size())) != line.size())
        return errnoFailureAt(errno == 0 ? EIO : errno, dirs.infoPath);
    return {};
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
        if (dirs)
            sweepClaimsOfDeadRuns(*dirs);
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
        if (const Status noted = noteClaim(**dirs, name))
            return *noted;
        // The .trashinfo never replaces another: it claims the name.
        const Status written =
            writeFileAt((*dirs)->info.get(), infoName, info, Replace::Never,
                        (*dirs)->infoPath + QLatin1Char('/') + fromNativePath(infoName), 0600,
                        QByteArray(), Flush::Later);
        // A name not taken is struck from the list again: its .trashinfo, if
        // one appears, is someone else's.
        if (written)
            noteClaim(**dirs, '/' + name);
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
        release(claimed);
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

void Run::release(Claim claimed) {
    ::unlinkat(claimed.dirs->info.get(), (claimed.name + InfoSuffix).constData(), 0);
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
