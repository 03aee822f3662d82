#include "core/platform/linux/FileWriter.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>
#include <utility>

#include "core/platform/NativePath.h"
#include "core/platform/TextFile.h"
#include "core/platform/linux/FileDescriptor.h"

namespace mv {

namespace {

int writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        // A write that takes nothing without an error would loop for ever.
        if (n == 0)
            return EIO;
        done += n;
    }
    return 0;
}

QByteArray freshTemporaryName() {
    return ".mrv-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
}

// Opens a temporary that did not exist before: the given name when it is
// free, else (and without a given name) a fresh name, drawn again on a clash.
// An existing entry is never removed: it is not ours.
Result<FileDescriptor> openTemporary(int dir, QByteArray& name, unsigned mode,
                                     const QString& shownPath) {
    for (;;) {
        if (name.isEmpty())
            name = freshTemporaryName();
        FileDescriptor fd(::openat(dir, name.constData(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (fd.get() >= 0)
            return fd;
        if (errno != EEXIST)
            return errnoFailureAt(errno, shownPath);
        name.clear();
    }
}

// Renames without replacing an existing entry. Where the file system lacks
// RENAME_NOREPLACE, a hard link does the same.
int renameNoReplace(int dir, const QByteArray& from, const QByteArray& to) {
    if (::renameat2(dir, from.constData(), dir, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::linkat(dir, from.constData(), dir, to.constData(), 0) != 0)
        return errno;
    ::unlinkat(dir, from.constData(), 0);
    return 0;
}

// The directory that holds path, opened for reading, and the last name.
struct Parent {
    FileDescriptor dir;
    QByteArray name;
};

Result<Parent> openParent(const QString& path) {
    const QByteArray bytes = toNativePath(path);
    const qsizetype slash = bytes.lastIndexOf('/');
    Parent parent;
    parent.name = bytes.mid(slash + 1);
    if (parent.name.isEmpty())
        return failureAt(Err::BadFileName, path);
    const QByteArray dir = slash < 0    ? QByteArray(".")
                           : slash == 0 ? QByteArray("/")
                                        : bytes.left(slash);
    parent.dir = FileDescriptor(::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent.dir.get() < 0)
        return errnoFailureAt(errno, path);
    return parent;
}

// Takes an advisory lock (LOCK_SH for an append, LOCK_EX for a rewrite) on the
// open file. A file system without locks leaves the file unlocked: the write
// still happens, as it would without this guard.
void lockFile(int fd, int kind) {
    while (::flock(fd, kind) != 0 && errno == EINTR) {
    }
}

// Whether the open file is still the one that path names: a rewrite renames a
// new file over it, and a lock waited for on the old one guards nothing.
bool stillAtPath(int fd, const QByteArray& native) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::stat(native.constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// The whole content of an open file.
int readAll(int fd, QByteArray& content) {
    content.clear();
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return 0;
        content.append(block, n);
    }
}

// Opens the file at path for reading with the lock of a rewrite on it. An
// empty descriptor when there is no such file.
Result<FileDescriptor> openForRewrite(const QByteArray& native, const QString& path) {
    for (;;) {
        FileDescriptor fd(::open(native.constData(), O_RDONLY | O_CLOEXEC));
        if (fd.get() < 0)
            return errno == ENOENT ? FileDescriptor()
                                   : Result<FileDescriptor>(errnoFailureAt(errno, path));
        lockFile(fd.get(), LOCK_EX);
        if (stillAtPath(fd.get(), native))
            return fd;
    }
}

}  // namespace

Status writeFileAt(int dir, const QByteArray& name, const QByteArray& content, Replace replace,
                   const QString& shownPath, unsigned mode, const QByteArray& temporaryName,
                   Flush flush) {
    struct stat old {};
    const bool exists = ::fstatat(dir, name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && replace == Replace::Never)
        return failureAt(Err::FileAlreadyExists, shownPath);
    QByteArray temporary = temporaryName;
    auto file = openTemporary(dir, temporary, mode, shownPath);
    if (!file)
        return file.failure();
    int error = writeAll(file->get(), content);
    if (error == 0 && exists && S_ISREG(old.st_mode) &&
        ::fchmod(file->get(), old.st_mode & 07777) != 0)
        error = errno;
    if (error == 0 && flush == Flush::Now && ::fsync(file->get()) != 0)
        error = errno;
    if (error == 0 && ::close(file.value().release()) != 0)
        error = errno;
    if (error == 0) {
        if (replace == Replace::Never)
            error = renameNoReplace(dir, temporary, name);
        else if (::renameat(dir, temporary.constData(), dir, name.constData()) != 0)
            error = errno;
    }
    if (error != 0) {
        ::unlinkat(dir, temporary.constData(), 0);
        return errnoFailureAt(error, shownPath);
    }
    // The new name is in place; flushing the directory makes it last. Where
    // that is refused, the file is still whole.
    if (flush == Flush::Now)
        ::fsync(dir);
    return {};
}

Status replaceFile(const QString& path, const QByteArray& content, const QString& temporaryName) {
    auto parent = openParent(path);
    if (!parent)
        return parent.failure();
    return writeFileAt(parent->dir.get(), parent->name, content, Replace::Existing, path, 0666,
                       toNativePath(temporaryName));
}

Status rewriteFile(const QString& path,
                   const std::function<QByteArray(const QByteArray& content)>& rewrite) {
    const QByteArray native = toNativePath(path);
    auto locked = openForRewrite(native, path);
    if (!locked)
        return locked.failure();
    QByteArray content;
    if (locked->get() >= 0) {
        if (const int error = readAll(locked->get(), content))
            return errnoFailureAt(error, path);
    }
    // The new file is renamed over the old one while the lock is held: an
    // append waiting for it then finds the new file at the path.
    return replaceFile(path, rewrite(content));
}

Status createFile(const QString& path, const QByteArray& content) {
    auto parent = openParent(path);
    if (!parent)
        return parent.failure();
    return writeFileAt(parent->dir.get(), parent->name, content, Replace::Never, path);
}

Status appendToFile(const QString& path, const QByteArray& content) {
    const QByteArray native = toNativePath(path);
    for (;;) {
        bool created = false;
        FileDescriptor fd(::open(native.constData(), O_WRONLY | O_APPEND | O_CLOEXEC));
        if (fd.get() < 0 && errno == ENOENT) {
            fd = FileDescriptor(::open(native.constData(),
                                       O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            created = fd.get() >= 0;
            if (!created && errno == EEXIST)
                continue;
        }
        if (fd.get() < 0)
            return errnoFailureAt(errno, path);
        lockFile(fd.get(), LOCK_SH);
        if (!stillAtPath(fd.get(), native))
            continue;
        struct stat st {};
        if (::fstat(fd.get(), &st) != 0)
            return errnoFailureAt(errno, path);
        if (const int error = writeAll(fd.get(), content)) {
            // Takes back what was written, so that no cut line stays behind and a
            // file made for this entry does not stay empty.
            if (created) {
                ::unlink(native.constData());
            } else {
                const int truncated = ::ftruncate(fd.get(), st.st_size);
                Q_UNUSED(truncated);
            }
            return errnoFailureAt(error, path);
        }
        return {};
    }
}

Result<AppendingFile> AppendingFile::open(const QString& path) {
    const int fd =
        ::open(toNativePath(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return errnoFailureAt(errno, path);
    return AppendingFile(fd, path);
}

AppendingFile::AppendingFile(AppendingFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

AppendingFile& AppendingFile::operator=(AppendingFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

AppendingFile::~AppendingFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

Status AppendingFile::lockAtPath(int kind) {
    const QByteArray native = toNativePath(path_);
    for (;;) {
        lockFile(fd_, kind);
        if (stillAtPath(fd_, native))
            return {};
        // Rewritten (or removed) since it was opened: on to the file the path
        // names now.
        const int fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            return errnoFailureAt(errno, path_);
        ::close(fd_);
        fd_ = fd;
    }
}

Status AppendingFile::append(const QByteArray& content, qint64* sizeBefore) {
    if (Status locked = lockAtPath(LOCK_SH))
        return locked;
    struct stat st {};
    Status status;
    if (::fstat(fd_, &st) != 0) {
        status = errnoFailureAt(errno, path_);
    } else {
        if (sizeBefore)
            *sizeBefore = qint64(st.st_size);
        if (const int error = writeAll(fd_, content)) {
            const int truncated = ::ftruncate(fd_, st.st_size);
            Q_UNUSED(truncated);
            status = errnoFailureAt(error, path_);
        }
    }
    ::flock(fd_, LOCK_UN);
    return status;
}

Status AppendingFile::takeBack(const QByteArray& content, qint64 sizeBefore) {
    if (Status locked = lockAtPath(LOCK_EX))
        return locked;
    const auto cut = [&]() -> Status {
        struct stat st {};
        if (::fstat(fd_, &st) != 0)
            return errnoFailureAt(errno, path_);
        if (qint64(st.st_size) == sizeBefore + content.size())
            return ::ftruncate(fd_, off_t(sizeBefore)) == 0 ? Status()
                                                            : errnoFailureAt(errno, path_);
        // Another process appended or rewrote the file meanwhile: the content
        // is cut out where it is now, the lines around it kept.
        FileDescriptor reader(::open(toNativePath(path_).constData(), O_RDONLY | O_CLOEXEC));
        QByteArray whole;
        if (reader.get() < 0)
            return errnoFailureAt(errno, path_);
        if (const int error = readAll(reader.get(), whole))
            return errnoFailureAt(error, path_);
        const qsizetype at = whole.lastIndexOf(content);
        if (at < 0)
            return {};
        if (::ftruncate(fd_, off_t(at)) != 0)
            return errnoFailureAt(errno, path_);
        if (const int error = writeAll(fd_, whole.mid(at + content.size())))
            return errnoFailureAt(error, path_);
        return {};
    };
    const Status status = cut();
    ::flock(fd_, LOCK_UN);
    return status;
}

Status AppendingFile::flush() {
    return ::fdatasync(fd_) == 0 ? Status() : errnoFailureAt(errno, path_);
}

}  // namespace mv
