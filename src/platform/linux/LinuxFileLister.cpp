#include "platform/linux/LinuxFileLister.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/NativePath.h"

namespace mv {

namespace {

// Failures of opening or reading a directory, with the directory lister's codes.
Failure directoryFailure(int e) {
    switch (e) {
        case ENOENT:
        case ENOTDIR:
        case ELOOP:
            return Failure::of(Err::PathNotFound);
        case EACCES:
        case EPERM:
            return Failure::of(Err::PermissionDenied);
        case ENODEV:
        case ENXIO:
        case EIO:
        case ENOMEDIUM:
        case ESTALE:
        case ENOTCONN:
            return Failure::of(Err::DeviceUnavailable);
        default:
            return Failure::fromErrno(e);
    }
}

class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

  private:
    int fd_;
};

constexpr int DirFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// Opens a directory. A path longer than the system takes in one call (a deep
// tree) is opened in steps: its longest short-enough prefix, then one
// component at a time below it, never following a link.
Descriptor openDirectory(const QByteArray& path, bool followLink) {
    const int flags = DirFlags | (followLink ? 0 : O_NOFOLLOW);
    if (path.size() < PATH_MAX)
        return Descriptor(::open(path.constData(), flags));
    qsizetype cut = path.lastIndexOf('/', PATH_MAX - 1);
    if (cut <= 0) {
        errno = ENAMETOOLONG;
        return Descriptor();
    }
    Descriptor fd(::open(path.left(cut).constData(), DirFlags));
    while (fd.valid() && cut < path.size()) {
        qsizetype end = path.indexOf('/', cut + 1);
        if (end < 0)
            end = path.size();
        const QByteArray component = path.mid(cut + 1, end - cut - 1);
        if (!component.isEmpty())
            fd = Descriptor(::openat(fd.get(), component.constData(), DirFlags | O_NOFOLLOW));
        cut = end;
    }
    return fd;
}

FileStat toFileStat(const struct stat& st, const char* name) {
    FileStat s;
    s.size = qint64(st.st_size);
    s.lastWrite = QDateTime::fromMSecsSinceEpoch(
        qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000, Qt::LocalTime);
    if (!(st.st_mode & S_IWUSR))
        s.attributes |= Attr::ReadOnly;
    if (name[0] == '.')
        s.attributes |= Attr::Hidden;
    if (S_ISDIR(st.st_mode))
        s.attributes |= Attr::Directory;
    s.device = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
    return s;
}

// Name order ignoring ASCII case; equal names in byte order.
bool nameLess(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x += 32;
        if (y >= 'A' && y <= 'Z')
            y += 32;
        if (x != y)
            return x < y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

struct Match {
    std::string name;
    struct stat st;
};

QString childPath(const QString& dir, const std::string& name) {
    QString path = dir;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += fromNativePath(name.data(), qsizetype(name.size()));
    return path;
}

}  // namespace

Result<DirectoryListing> LinuxFileLister::listDirectory(const QString& dir,
                                                        const WildcardSet& patterns,
                                                        const ListingRequest& request) {
    const QByteArray native = toNativePath(dir);
    if (native.isEmpty() || native.contains('\0'))
        return Failure::of(Err::PathNotFound);
    Descriptor fd = openDirectory(native, request.followLink);
    if (!fd.valid())
        return directoryFailure(errno);
    struct stat self {};
    if (::fstat(fd.get(), &self) != 0)
        return directoryFailure(errno);
    DirectoryListing listing;
    listing.device = quint64(self.st_dev);
    if (request.device && *request.device != listing.device)
        return listing;

    std::vector<std::string> subdirs;
    std::vector<Match> matches;
    thread_local std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t got = ::getdents64(fd.get(), buffer.data(), buffer.size());
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return directoryFailure(errno);
        }
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + at);
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                continue;
            unsigned char type = entry->d_type;
            struct stat st;  // filled by fstatat before any read
            bool haveStat = false;
            if (type == DT_UNKNOWN) {
                if (::fstatat(fd.get(), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                    if (errno == EACCES)
                        listing.permissionDenied = true;
                    continue;
                }
                haveStat = true;
                type = S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
            }
            if (type == DT_DIR) {
                if (request.withSubdirectories)
                    subdirs.emplace_back(name);
                continue;
            }
            const size_t length = std::strlen(name);
            if (!patterns.matchesNative(name, qsizetype(length)))
                continue;
            if (!haveStat && ::fstatat(fd.get(), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                // A file removed since the directory was read is simply not there.
                if (errno == EACCES)
                    listing.permissionDenied = true;
                continue;
            }
            // Replaced by a directory in the meantime: not a file any more.
            if (S_ISDIR(st.st_mode))
                continue;
            matches.push_back({std::string(name, length), st});
        }
    }

    std::sort(subdirs.begin(), subdirs.end(), nameLess);
    std::sort(matches.begin(), matches.end(),
              [](const Match& a, const Match& b) { return nameLess(a.name, b.name); });
    listing.subdirectories.reserve(qsizetype(subdirs.size()));
    for (const std::string& name : subdirs)
        listing.subdirectories.append(childPath(dir, name));
    listing.files.reserve(qsizetype(matches.size()));
    for (const Match& m : matches)
        listing.files.append({fromNativePath(m.name.data(), qsizetype(m.name.size())),
                              toFileStat(m.st, m.name.c_str())});
    return listing;
}

Result<QStringList> LinuxFileLister::subdirectories(const QString& dir) {
    auto listing = listDirectory(dir, WildcardSet(), ListingRequest{});
    if (!listing)
        return listing.failure();
    return std::move(listing).value().subdirectories;
}

Result<QStringList> LinuxFileLister::matchingFiles(const QString& dir, const QString& patternText) {
    auto patterns = WildcardSet::parse(patternText);
    if (!patterns)
        return patterns.failure();
    ListingRequest request;
    request.withSubdirectories = false;
    auto listing = listDirectory(dir, *patterns, request);
    if (!listing)
        return listing.failure();
    QStringList names;
    for (const MatchedFile& f : listing->files)
        names.append(f.name);
    return names;
}

Result<FileStat> LinuxFileLister::stat(const QString& path) {
    const QByteArray native = toNativePath(path);
    if (native.isEmpty() || native.contains('\0'))
        return Failure::of(Err::BadFileName);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return Failure::of(Err::FileNotFound);
        if (errno == ENAMETOOLONG)
            return Failure::of(Err::BadFileName);
        return Failure::fromErrno(errno);
    }
    const qsizetype slash = native.lastIndexOf('/');
    return toFileStat(st, native.constData() + slash + 1);
}

bool LinuxFileLister::isDirectory(const QString& path) {
    const QByteArray native = toNativePath(path);
    struct stat st {};
    return !native.isEmpty() && !native.contains('\0') && ::stat(native.constData(), &st) == 0 &&
           S_ISDIR(st.st_mode);
}

}  // namespace mv
