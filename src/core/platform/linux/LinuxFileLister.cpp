// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/linux/LinuxFileLister.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <linux/openat2.h>
#include <strings.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "core/platform/NativePath.h"
#include "core/platform/linux/FileDescriptor.h"
#include "core/platform/linux/StatIdentity.h"
#include "core/platform/linux/XdgDirs.h"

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

constexpr int DirFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// Opens a directory. A path longer than the system takes in one call (a deep
// tree) is opened in steps: its longest short-enough prefix, then one
// component at a time below it, never following a link.
FileDescriptor openDirectory(const QByteArray& path, bool followLink) {
    const int flags = DirFlags | (followLink ? 0 : O_NOFOLLOW);
    if (path.size() < PATH_MAX)
        return FileDescriptor(::open(path.constData(), flags));
    qsizetype cut = path.lastIndexOf('/', PATH_MAX - 1);
    if (cut <= 0) {
        errno = ENAMETOOLONG;
        return FileDescriptor();
    }
    FileDescriptor fd(::open(path.left(cut).constData(), DirFlags));
    while (fd.get() >= 0 && cut < path.size()) {
        qsizetype end = path.indexOf('/', cut + 1);
        if (end < 0)
            end = path.size();
        const QByteArray component = path.mid(cut + 1, end - cut - 1);
        if (!component.isEmpty())
            fd = FileDescriptor(::openat(fd.get(), component.constData(), DirFlags | O_NOFOLLOW));
        cut = end;
    }
    return fd;
}

// Opens the directory name inside dir, never through a link and never into
// another volume (EXDEV). ENOSYS where the system cannot tell.
int openOnVolume(int dir, const char* name) {
    static std::atomic<bool> unsupported{false};
    if (!unsupported.load(std::memory_order_relaxed)) {
        open_how how{};
        how.flags = DirFlags | O_NOFOLLOW;
        how.resolve = RESOLVE_NO_XDEV | RESOLVE_NO_SYMLINKS;
        const long fd = ::syscall(SYS_openat2, dir, name, &how, sizeof how);
        // A kernel before 5.6, or a sandbox that refuses the call.
        if (fd >= 0 || (errno != ENOSYS && errno != EPERM))
            return int(fd);
        unsupported.store(true, std::memory_order_relaxed);
    }
    errno = ENOSYS;
    return -1;
}

// A share of the descriptors the process may open.
int defaultDescriptorBudget() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 256;
    return std::max(16, int(std::min<rlim_t>(limit.rlim_cur, 1 << 20) / 4));
}

}  // namespace

struct LinuxFileLister::Budget {
    explicit Budget(int n) : limit(n) {}
    const int limit;
    std::atomic<int> used{0};
};

namespace {

// A directory kept for the directories below it. Within the budget it keeps
// its descriptor and they are opened relative to it; beyond it, only its
// identity, and a directory opened by path must name it as its parent.
class KeptDirectory : public OpenDirectory {
  public:
    KeptDirectory(QByteArray path, FileDescriptor fd,
                  std::shared_ptr<LinuxFileLister::Budget> budget)
        : OpenDirectory(std::move(path)), budget_(std::move(budget)) {
        if (budget_->used.fetch_add(1, std::memory_order_relaxed) < budget_->limit) {
            fd_ = std::move(fd);
            return;
        }
        budget_->used.fetch_sub(1, std::memory_order_relaxed);
        struct stat self {};
        if (::fstat(fd.get(), &self) == 0) {
            device_ = self.st_dev;
            inode_ = self.st_ino;
        }
    }
    ~KeptDirectory() override {
        if (fd_.get() >= 0)
            budget_->used.fetch_sub(1, std::memory_order_relaxed);
    }

    // Opens the directory dir names inside this one. With onVolume,
    // sameVolume tells whether it was opened without crossing into another
    // volume, so that its device need not be asked.
    FileDescriptor openChild(const DirectoryRef& dir, bool onVolume, bool& sameVolume) const {
        sameVolume = false;
        if (fd_.get() >= 0) {
            const char* name = dir.name.data();
            if (onVolume) {
                FileDescriptor fd(openOnVolume(fd_.get(), name));
                if (fd.get() >= 0 || (errno != EXDEV && errno != ENOSYS)) {
                    sameVolume = fd.get() >= 0;
                    return fd;
                }
            }
            return FileDescriptor(::openat(fd_.get(), name, DirFlags | O_NOFOLLOW));
        }
        FileDescriptor fd = openDirectory(dir.nativePath(), false);
        struct stat up {};
        if (fd.get() >= 0 && (::fstatat(fd.get(), "..", &up, 0) != 0 || up.st_dev != device_ ||
                              up.st_ino != inode_)) {
            errno = ENOENT;  // not where the walk found it any more
            return FileDescriptor();
        }
        return fd;
    }

  private:
    std::shared_ptr<LinuxFileLister::Budget> budget_;
    FileDescriptor fd_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

FileStat toFileStat(const struct stat& st, const char* name) {
    FileStat s;
    s.size = qint64(st.st_size);
    s.lastWriteMs = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    if (!(st.st_mode & S_IWUSR))
        s.attributes |= Attr::ReadOnly;
    if (name[0] == '.')
        s.attributes |= Attr::Hidden;
    if (S_ISDIR(st.st_mode))
        s.attributes |= Attr::Directory;
    s.regular = S_ISREG(st.st_mode);
    s.ownedByUser = st.st_uid == ::geteuid();
    s.device = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
    s.modifiedNs = nanoseconds(st.st_mtim);
    s.changedNs = nanoseconds(st.st_ctim);
    return s;
}

// Name order ignoring ASCII case; equal names in byte order. Names end in a
// 0 byte, so a name that begins another comes first.
bool nameLess(const char* a, const char* b) {
    for (;; ++a, ++b) {
        unsigned char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z')
            x += 32;
        if (y >= 'A' && y <= 'Z')
            y += 32;
        if (x != y)
            return x < y;
        if (x == 0)
            break;
    }
    return false;
}
bool nameOrder(const char* a, const char* b) {
    return nameLess(a, b) || (!nameLess(b, a) && std::strcmp(a, b) < 0);
}

// Whether a short read of the directory fd (on device) means its end, so that
// no further read is needed to see it: local filesystems whose reading fills
// the buffer until the end of the directory. Elsewhere (network, FUSE) a read
// may end early. Asked once per device and thread.
bool shortReadEnds(int fd, quint64 device) {
    thread_local quint64 knownDevice = 0;
    thread_local bool known = false;
    thread_local bool ends = false;
    if (known && knownDevice == device)
        return ends;
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0)
        return false;
    constexpr long Ext = 0xEF53, Tmpfs = 0x01021994, Xfs = 0x58465342, Btrfs = 0x9123683E;
    ends = fs.f_type == Ext || fs.f_type == Tmpfs || fs.f_type == Xfs || fs.f_type == Btrfs;
    knownDevice = device;
    known = true;
    return ends;
}
// Named core or core.<anything>, ignoring case.
bool namedCore(const char* name, size_t length) {
    return length >= 4 && ::strncasecmp(name, "core", 4) == 0 && (length == 4 || name[4] == '.');
}

// Whether the regular file name in dir is an ELF core dump, as its header
// says; false when it cannot be read.
bool isCoreDumpAt(int dir, const char* name) {
    constexpr int Flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // Reading the header need not mark the file as read; only its owner may
    // ask for that.
    FileDescriptor fd(::openat(dir, name, Flags | O_NOATIME));
    if (fd.get() < 0 && errno == EPERM)
        fd = FileDescriptor(::openat(dir, name, Flags));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    unsigned char header[18];
    if (::pread(fd.get(), header, sizeof header, 0) != ssize_t(sizeof header))
        return false;
    if (std::memcmp(header, "\x7f\x45\x4c\x46", 4) != 0)  // "\x7f" "ELF"
        return false;
    // e_type, in the byte order the header names (EI_DATA): 4 is a core file.
    const unsigned type =
        header[5] == 2 ? (header[16] << 8) | header[17] : header[16] | (header[17] << 8);
    return type == 4;
}

bool isNotEntered(const std::vector<QByteArray>& names, const char* name, size_t length) {
    for (const QByteArray& n : names)
        if (size_t(n.size()) == length && ::strncasecmp(n.constData(), name, length) == 0)
            return true;
    return false;
}

// Room for the largest entry a read returns.
constexpr size_t LargestEntry = offsetof(dirent64, d_name) + NAME_MAX + 1 + 8;

// What a reading thread collects of one directory before it is sorted; kept
// between directories so that a listing allocates only what it returns.
struct Collected {
    std::vector<char> buffer = std::vector<char>(64 * 1024);
    std::string names;
    std::vector<quint32> subdirectories;
    std::vector<DirectoryListing::File> files;

    void clear() {
        names.clear();
        subdirectories.clear();
        files.clear();
    }
    quint32 add(const char* name, size_t length) {
        const auto at = quint32(names.size());
        names.append(name, length + 1);
        return at;
    }
};

}  // namespace

LinuxFileLister::LinuxFileLister() : LinuxFileLister(defaultDescriptorBudget()) {}

LinuxFileLister::LinuxFileLister(int descriptorBudget)
    : budget_(std::make_shared<Budget>(descriptorBudget)) {}

LinuxFileLister::~LinuxFileLister() = default;

Result<DirectoryListing> LinuxFileLister::listDirectory(const DirectoryRef& dir,
                                                        const WildcardSet& patterns,
                                                        const ListingRequest& request) {
    if (dir.name.isEmpty() || dir.name.contains('\0'))
        return Failure::of(Err::PathNotFound);
    // Held here: a reader left waiting on a volume that does not answer may
    // return after the lister is gone, and then touches nothing of it.
    std::shared_ptr<Budget> budget = budget_;
    // Every open directory given back to this lister is one it made.
    const auto* parent = static_cast<const KeptDirectory*>(dir.parent);
    bool sameVolume = false;
    FileDescriptor fd = parent ? parent->openChild(dir, request.device.has_value(), sameVolume)
                               : openDirectory(dir.nativePath(), request.followLink);
    if (fd.get() < 0)
        return directoryFailure(errno);
    DirectoryListing listing;
    if (sameVolume) {
        listing.device = *request.device;
    } else {
        struct stat self {};
        if (::fstat(fd.get(), &self) != 0)
            return directoryFailure(errno);
        listing.device = quint64(self.st_dev);
        if (request.device && *request.device != listing.device)
            return listing;
    }

    const auto heard = [beat = request.heartbeat] {
        if (beat)
            beat->beat();
    };
    heard();
    thread_local Collected found;
    found.clear();
    const bool shortEnds = shortReadEnds(fd.get(), listing.device);
    for (bool end = false; !end;) {
        const ssize_t got = ::getdents64(fd.get(), found.buffer.data(), found.buffer.size());
        heard();
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return directoryFailure(errno);
        }
        end = shortEnds && size_t(got) + LargestEntry <= found.buffer.size();
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(found.buffer.data() + at);
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                continue;
            unsigned char type = entry->d_type;
            struct stat st;  // filled by fstatat before any read
            bool haveStat = false;
            if (type == DT_UNKNOWN) {
                const int statted = ::fstatat(fd.get(), name, &st, AT_SYMLINK_NOFOLLOW);
                heard();
                if (statted != 0) {
                    if (errno == EACCES)
                        listing.permissionDenied = true;
                    continue;
                }
                haveStat = true;
                type = S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
            }
            const size_t length = std::strlen(name);
            if (type == DT_DIR) {
                if (!request.withSubdirectories)
                    continue;
                if (request.notEntered && isNotEntered(*request.notEntered, name, length))
                    ++listing.notEntered;
                else
                    found.subdirectories.push_back(found.add(name, length));
                continue;
            }
            if (!patterns.matchesNative(name, qsizetype(length)))
                continue;
            const int statted = haveStat ? 0 : ::fstatat(fd.get(), name, &st, AT_SYMLINK_NOFOLLOW);
            if (!haveStat)
                heard();
            if (statted != 0) {
                // A file removed since the directory was read is simply not there.
                if (errno == EACCES)
                    listing.permissionDenied = true;
                continue;
            }
            // Replaced by a directory in the meantime: not a file any more.
            if (S_ISDIR(st.st_mode))
                continue;
            FileStat stat = toFileStat(st, name);
            // Only the few matches named core cost a read.
            if (stat.regular && namedCore(name, length)) {
                stat.coreDump = isCoreDumpAt(fd.get(), name);
                heard();
            }
            found.files.push_back({found.add(name, length), stat});
        }
    }

    const char* names = found.names.data();
    std::sort(found.subdirectories.begin(), found.subdirectories.end(),
              [names](quint32 a, quint32 b) { return nameOrder(names + a, names + b); });
    std::sort(found.files.begin(), found.files.end(),
              [names](const DirectoryListing::File& a, const DirectoryListing::File& b) {
                  return nameOrder(names + a.name, names + b.name);
              });
    // The names in walking order, in one block of the size they need.
    listing.names.reserve(found.names.size());
    const auto keep = [&](quint32 at) {
        const auto moved = quint32(listing.names.size());
        listing.names.append(names + at, std::strlen(names + at) + 1);
        return moved;
    };
    listing.subdirectories.reserve(found.subdirectories.size());
    for (quint32 at : found.subdirectories)
        listing.subdirectories.push_back(keep(at));
    listing.files.reserve(found.files.size());
    for (const DirectoryListing::File& f : found.files)
        listing.files.push_back({keep(f.name), f.stat});
    if (request.keepOpen && !listing.subdirectories.empty())
        listing.open =
            std::make_unique<KeptDirectory>(dir.nativePath(), std::move(fd), std::move(budget));
    return listing;
}

Result<QStringList> LinuxFileLister::subdirectories(const QString& dir) {
    auto listing = listDirectory(dir, WildcardSet(), ListingRequest{});
    if (!listing)
        return listing.failure();
    QStringList paths;
    const QString up = dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
    for (quint32 at : listing->subdirectories)
        paths.append(up + listing->decodedName(at));
    return paths;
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
    for (const DirectoryListing::File& f : listing->files)
        names.append(listing->decodedName(f.name));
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

QStringList LinuxFileLister::trashDirectories(const QStringList& volumeRoots) {
    const QString uid = QString::number(::getuid());
    QStringList dirs{xdgDataHome() + QStringLiteral("/Trash")};
    for (const QString& root : volumeRoots) {
        const QString top = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
        dirs << top + QStringLiteral(".Trash/") + uid << top + QStringLiteral(".Trash-") + uid;
    }
    return dirs;
}

QString LinuxFileLister::resolvedDirectory(const QString& path) {
    const QByteArray native = toNativePath(path);
    struct stat st {};
    if (native.isEmpty() || native.contains('\0') || ::stat(native.constData(), &st) != 0 ||
        !S_ISDIR(st.st_mode))
        return QString();
    return QFileInfo(path).canonicalFilePath();
}

bool LinuxFileLister::isDirectory(const QString& path) {
    const QByteArray native = toNativePath(path);
    struct stat st {};
    return !native.isEmpty() && !native.contains('\0') && ::stat(native.constData(), &st) == 0 &&
           S_ISDIR(st.st_mode);
}

}  // namespace mv
