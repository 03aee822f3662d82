#include "platform/linux/DpkgFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QHash>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/NativePath.h"
#include "platform/linux/FileDescriptor.h"

namespace mv {

namespace {

// A list file mapped into memory: no copy of its bytes. dpkg replaces a list
// by renaming a new file over it, never by rewriting it in place, so the
// mapped bytes stay as they were.
class MappedList {
  public:
    MappedList(int dir, const char* name) {
        const FileDescriptor fd(::openat(dir, name, O_RDONLY | O_CLOEXEC));
        struct stat st {};
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || st.st_size <= 0)
            return;
        void* data =
            ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd.get(), 0);
        if (data != MAP_FAILED)
            bytes_ = QByteArrayView(static_cast<const char*>(data), qsizetype(st.st_size));
    }
    ~MappedList() {
        if (!bytes_.isEmpty())
            ::munmap(const_cast<char*>(bytes_.data()), size_t(bytes_.size()));
    }
    MappedList(MappedList&& other) noexcept : bytes_(std::exchange(other.bytes_, {})) {}
    MappedList(const MappedList&) = delete;
    MappedList& operator=(const MappedList&) = delete;
    MappedList& operator=(MappedList&&) = delete;

    QByteArrayView bytes() const { return bytes_; }

  private:
    QByteArrayView bytes_;
};

// Splits a path into its directory ("" for the root) and its name.
std::pair<QByteArrayView, QByteArrayView> splitPath(QByteArrayView path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return {QByteArrayView(), path};
    return {path.first(slash), path.sliced(slash + 1)};
}

// Directories with every link in them resolved; a directory stays as it is
// where it cannot be looked at. Each directory is resolved once, from its
// parent's resolved path and one look at its own entry, so that only a link
// costs a full resolution.
class RealDirectories {
  public:
    // dir without its trailing "/", "" for the root; so is the result.
    QByteArray of(QByteArrayView dir) {
        const auto it = cache_.constFind(dir.toByteArray());
        if (it != cache_.constEnd())
            return *it;
        const auto [parent, name] = splitPath(dir);
        QByteArray resolved = dir.toByteArray();
        if (dir.contains('/'))
            resolved = of(parent).append('/').append(name);
        struct stat st {};
        if (::lstat(resolved.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
            char* real = ::realpath(resolved.constData(), nullptr);
            if (real)
                resolved = qstrcmp(real, "/") == 0 ? QByteArray() : QByteArray(real);
            ::free(real);
        }
        cache_.insert(dir.toByteArray(), resolved);
        return resolved;
    }

  private:
    QHash<QByteArray, QByteArray> cache_;
};

// The lists as mapped, their entries ordered by a hash of the file name, so
// that the entries of one name lie together. Packages name files by the
// directories they were built for: on a system whose /lib is a link to
// /usr/lib, a file listed under /lib lies in /usr/lib. Resolving every listed
// directory would cost a look at each of thousands, so a path is first
// compared as written, and only the directories of listed files of the same
// name are resolved, when asked and once.
class DpkgOwnedFiles : public OwnedFiles {
  public:
    DpkgOwnedFiles() = default;
    // Every .list file of the open directory info.
    explicit DpkgOwnedFiles(int info) {
        DIR* listing = ::fdopendir(::dup(info));
        if (!listing)
            return;
        qsizetype bytes = 0;
        while (const dirent* entry = ::readdir(listing)) {
            if (QByteArrayView(entry->d_name).endsWith(".list")) {
                lists_.emplace_back(info, entry->d_name);
                bytes += lists_.back().bytes().size();
            }
        }
        ::closedir(listing);
        // Lines are some 60 bytes long: room for all without a move.
        entries_.reserve(size_t(bytes / 40));
        for (const MappedList& list : lists_)
            index(list.bytes());
        std::sort(entries_.begin(), entries_.end(), byNameHash);
    }

    bool contains(const QString& path) override {
        const QByteArray native = toNativePath(path);
        const auto [dir, name] = splitPath(native);
        const auto [first, last] = std::equal_range(entries_.begin(), entries_.end(),
                                                    Entry{qHash(name), {}, {}}, byNameHash);
        for (auto it = first; it != last; ++it)
            if (it->name == name && it->dir == dir)
                return true;
        for (auto it = first; it != last; ++it)
            if (it->name == name && real_.of(it->dir) == dir)
                return true;
        return false;
    }

    qsizetype size() const override { return qsizetype(entries_.size()); }

  private:
    struct Entry {
        size_t nameHash;
        QByteArrayView dir;
        QByteArrayView name;
    };
    static bool byNameHash(const Entry& a, const Entry& b) { return a.nameHash < b.nameHash; }

    void index(QByteArrayView list) {
        while (!list.isEmpty()) {
            qsizetype end = list.indexOf('\n');
            if (end < 0)
                end = list.size();
            const QByteArrayView line = list.first(end);
            list = list.sliced(qMin(end + 1, list.size()));
            const auto [dir, name] = splitPath(line);
            if (!line.startsWith('/') || name.isEmpty())
                continue;
            entries_.push_back({qHash(name), dir, name});
        }
    }

    std::vector<MappedList> lists_;  // the views below point into them
    std::vector<Entry> entries_;
    RealDirectories real_;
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

std::unique_ptr<OwnedFiles> DpkgFiles::ownedFiles() {
    const FileDescriptor info(
        ::open(toNativePath(infoDir_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (info.get() < 0)
        return std::make_unique<DpkgOwnedFiles>();
    return std::make_unique<DpkgOwnedFiles>(info.get());
}

}  // namespace mv
