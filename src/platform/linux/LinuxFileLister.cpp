/*
 * Reads directories and file metadata through Linux system calls and turns the results into the
 * lister's own types. One function does the directory reading: it opens the directory, gathers raw
 * entries, stats only those it needs, sorts them and converts them at the end; the two simpler
 * listing calls wrap it. A walk can get the opened directory back with a listing and hand it in as
 * the parent of the next request, so that children are opened relative to it. How many such
 * directories keep a descriptor is limited by a counter that the lister shares with them.
 */
#include "platform/linux/LinuxFileLister.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/NativePath.h"
#include "platform/linux/FileDescriptor.h"
#include "platform/linux/XdgDirs.h"

namespace mv {

namespace {

// Failures of opening or reading a directory, with the directory lister's codes.
Failure directoryFailure(int e) {
    // A link refused under O_NOFOLLOW shows up as ENOTDIR or ELOOP, so both get the same answer as
    // a missing path.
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
    // PATH_MAX counts the terminating null, so with a value of 4096 the longest path that fits in
    // one call has 4095 bytes.
    if (path.size() < PATH_MAX)
        return FileDescriptor(::open(path.constData(), flags));
    // The search starts at PATH_MAX - 1, so the prefix before the slash is short enough for
    // open(). No slash, or only the leading one, means that the first component alone is too long
    // and there is nothing to step through.
    qsizetype cut = path.lastIndexOf('/', PATH_MAX - 1);
    if (cut <= 0) {
        errno = ENAMETOOLONG;
        return FileDescriptor();
    }
    FileDescriptor fd(::open(path.left(cut).constData(), DirFlags));
    // On each turn fd is the directory named by path.left(cut), and cut is the slash before the
    // next component. A doubled or trailing slash gives an empty component, which is skipped
    // without opening anything.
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

// A share of the descriptors the process may open.
int defaultDescriptorBudget() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 256;
    // A quarter of the soft limit, but at least 16: 1024 gives 256, and 40 gives 16 rather than
    // 10. Capping at 1 << 20 first keeps the value within an int.
    return std::max(16, int(std::min<rlim_t>(limit.rlim_cur, 1 << 20) / 4));
}

}  // namespace

// Held through a shared_ptr by the lister and by each kept directory, so a listing that outlives
// its lister can still give its place back. The count is atomic because directories may be listed
// from several threads at once.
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
    KeptDirectory(FileDescriptor fd, const struct stat& self,
                  std::shared_ptr<LinuxFileLister::Budget> budget)
        : budget_(std::move(budget)), device_(self.st_dev), inode_(self.st_ino) {
        // The place is taken first and given back if there was none: with a limit of 2, the old
        // values 0 and 1 keep the descriptor and 2 does not. Testing before adding would let two
        // threads take the last place. Relaxed order is enough because the counter guards no other
        // data.
        if (budget_->used.fetch_add(1, std::memory_order_relaxed) < budget_->limit)
            fd_ = std::move(fd);
        else
            budget_->used.fetch_sub(1, std::memory_order_relaxed);
    }
    ~KeptDirectory() override {
        // A descriptor held here is the sign that a place was taken, so exactly those objects
        // return one.
        if (fd_.get() >= 0)
            budget_->used.fetch_sub(1, std::memory_order_relaxed);
    }

    // Opens the directory named by the last component of path inside this one.
    FileDescriptor openChild(const QByteArray& path) const {
        // Only the last component is looked up, so renaming or replacing a directory higher up
        // cannot change which directory is searched.
        if (fd_.get() >= 0) {
            const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
            return FileDescriptor(::openat(fd_.get(), name.constData(), DirFlags | O_NOFOLLOW));
        }
        FileDescriptor fd = openDirectory(path, false);
        struct stat up {};
        // Opening by path may pass through links in the middle components, so the ".." of what was
        // opened is compared with the recorded device and inode. If the open itself failed, this
        // is skipped and the empty descriptor is returned.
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
    dev_t device_;
    ino_t inode_;
};

// name must be the bare file name, since its first character decides Hidden. ReadOnly reflects the
// owner's write bit alone, not whether the current user could write. Nanoseconds are cut to
// milliseconds: 1 s and 500000000 ns become 1500.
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
        // Unsigned, so that bytes above 127, as in UTF-8 names, sort after ASCII instead of before
        // it.
        unsigned char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x += 32;
        if (y >= 'A' && y <= 'Z')
            y += 32;
        if (x != y)
            return x < y;
    }
    // One name is the start of the other, ignoring case: "ab" comes before "ABC".
    if (a.size() != b.size())
        return a.size() < b.size();
    // Reached only by names that differ at most in case; "Makefile" goes before "makefile".
    // Different names thus never compare as equal, and the order does not depend on how the
    // directory was read.
    return a < b;
}

// Holds the name as raw bytes and the plain stat result, so sorting needs no conversion to QString
// or QDateTime.
struct Match {
    std::string name;
    struct stat st;
};

QString childPath(const QString& dir, const std::string& name) {
    QString path = dir;
    // The root already ends in a slash: "/" and "etc" give "/etc", not "//etc".
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += fromNativePath(name.data(), qsizetype(name.size()));
    return path;
}

}  // namespace

LinuxFileLister::LinuxFileLister() : LinuxFileLister(defaultDescriptorBudget()) {}

// With a budget of 0, every kept directory holds just its identity and its children are opened by
// path.
LinuxFileLister::LinuxFileLister(int descriptorBudget)
    : budget_(std::make_shared<Budget>(descriptorBudget)) {}

LinuxFileLister::~LinuxFileLister() = default;

Result<DirectoryListing> LinuxFileLister::listDirectory(const QString& dir,
                                                        const WildcardSet& patterns,
                                                        const ListingRequest& request) {
    const QByteArray native = toNativePath(dir);
    // The system calls stop at the first null byte and would act on a shorter, different path.
    if (native.isEmpty() || native.contains('\0'))
        return Failure::of(Err::PathNotFound);
    // Null when there is no parent or it is of another kind; the directory is then opened by its
    // path. With a usable parent, followLink has no effect.
    const auto* parent = dynamic_cast<const KeptDirectory*>(request.parent.get());
    FileDescriptor fd =
        parent ? parent->openChild(native) : openDirectory(native, request.followLink);
    if (fd.get() < 0)
        return directoryFailure(errno);
    struct stat self {};
    // Asked of the open descriptor, not the path, so the identity belongs to the very directory
    // that is read below.
    if (::fstat(fd.get(), &self) != 0)
        return directoryFailure(errno);
    DirectoryListing listing;
    listing.device = quint64(self.st_dev);
    if (request.device && *request.device != listing.device)
        return listing;

    std::vector<std::string> subdirs;
    std::vector<Match> matches;
    // One buffer per thread saves an allocation for each directory and keeps parallel listings
    // apart.
    thread_local std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t got = ::getdents64(fd.get(), buffer.data(), buffer.size());
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // An error part way through discards the entries gathered so far, so a caller never
            // takes a partial list for a whole one.
            return directoryFailure(errno);
        }
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + at);
            // Records vary in length; d_reclen leads to the next one.
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                continue;
            unsigned char type = entry->d_type;
            struct stat st;  // filled by fstatat before any read
            bool haveStat = false;
            // Some file systems do not report the type. The stat made here is kept for the match
            // below, and everything that is not a directory, links included, is treated as a file.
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
            // Names are tested before the stat, so files that do not match cost no further system
            // call when their type is known.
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
    // Without subdirectories nothing would be opened below this one, so no descriptor is held for
    // it.
    if (request.keepOpen && !subdirs.empty())
        listing.open = std::make_shared<KeptDirectory>(std::move(fd), self, budget_);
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
    // A bad pattern is reported before the directory is touched, so it takes precedence over a
    // missing directory.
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
    // Passes the part after the last slash: "/home/u/.profile" gives ".profile", hence Hidden.
    // Without a slash, lastIndexOf returns -1 and the whole path is the name.
    return toFileStat(st, native.constData() + slash + 1);
}

QStringList LinuxFileLister::trashDirectories(const QStringList& volumeRoots) {
    const QString uid = QString::number(::getuid());
    QStringList dirs{xdgDataHome() + QStringLiteral("/Trash")};
    for (const QString& root : volumeRoots) {
        const QString top = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
        dirs << top + QStringLiteral(".Trash/") + uid << top + QStringLiteral(".Trash-") + uid;
    }
    // The walk meets them under the names it walks, which may differ from the
    // resolved ones where a link leads to the home directory.
    const QStringList given = dirs;
    // Loops over a copy because the body appends to dirs. A directory that does not exist resolves
    // to an empty string and stays listed just under its given name.
    for (const QString& dir : given) {
        const QString resolved = QFileInfo(dir).canonicalFilePath();
        if (!resolved.isEmpty() && resolved != dir)
            dirs << resolved;
    }
    return dirs;
}

bool LinuxFileLister::isDirectory(const QString& path) {
    const QByteArray native = toNativePath(path);
    struct stat st {};
    // A link to a directory counts as one; a dangling link or any other failure of the call gives
    // false.
    return !native.isEmpty() && !native.contains('\0') && ::stat(native.constData(), &st) == 0 &&
           S_ISDIR(st.st_mode);
}

}  // namespace mv
