#include "core/platform/linux/DpkgFiles.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QHash>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "core/platform/NativePath.h"
#include "core/platform/linux/FileDescriptor.h"

namespace mv {

namespace {

// Hands each line of the file name in the directory dir to onLine, without
// its line end; the last line needs none. The file is read in blocks, so that
// no list is ever held whole; a failed read ends it, dropping its unfinished
// line.
template <typename OnLine>
void forEachLine(int dir, const char* name, QByteArray& block, OnLine onLine) {
    const FileDescriptor fd(::openat(dir, name, O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return;
    qsizetype kept = 0;  // an unfinished line at the start of block
    for (;;) {
        if (kept == block.size())
            block.resize(block.size() * 2);
        const ssize_t got = ::read(fd.get(), block.data() + kept, size_t(block.size() - kept));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return;
        if (got == 0)
            break;
        QByteArrayView rest(block.constData(), kept + got);
        for (qsizetype end = rest.indexOf('\n'); end >= 0; end = rest.indexOf('\n')) {
            onLine(rest.first(end));
            rest = rest.sliced(end + 1);
        }
        kept = rest.size();
        std::memmove(block.data(), rest.data(), size_t(kept));
    }
    if (kept > 0)
        onLine(QByteArrayView(block.constData(), kept));
}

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

// The distinct directories of the listed files (some 13,000 for all of a
// system's 150,000 paths, a few dozen for the names a scan asks about), each
// stored once in one block of bytes and known by its number.
class DirectoryTable {
  public:
    // The number of dir, which is added when it is new.
    quint32 add(QByteArrayView dir) {
        // Lists name their files directory by directory: mostly the last one again.
        if (!ends_.empty() && at(last_) == dir)
            return last_;
        const QByteArray key = QByteArray::fromRawData(dir.data(), dir.size());
        auto it = numbers_.constFind(key);
        if (it == numbers_.constEnd()) {
            bytes_.append(dir);
            ends_.push_back(quint32(bytes_.size()));
            it = numbers_.insert(dir.toByteArray(), quint32(ends_.size() - 1));
        }
        last_ = *it;
        return last_;
    }
    QByteArrayView at(quint32 number) const {
        const quint32 begin = number == 0 ? 0 : ends_[number - 1];
        return QByteArrayView(bytes_).sliced(begin, ends_[number] - begin);
    }
    // Frees what only adding needs.
    void finish() {
        numbers_ = {};
        bytes_.squeeze();
        ends_.shrink_to_fit();
    }

  private:
    QByteArray bytes_;
    std::vector<quint32> ends_;  // where each directory's bytes end in bytes_
    QHash<QByteArray, quint32> numbers_;
    quint32 last_ = 0;
};

// Each listed path whose name matches the patterns asked for, as its
// directory's number and a 64-bit hash of its name, ordered by the hash, so
// that the entries of one name lie together; no list stays in memory once
// read. Two names with the same hash in one directory make the unlisted one
// count as listed: a file is then passed over, never offered wrongly, and at
// some 150,000 names a 64-bit hash almost never collides.
//
// Packages name files by the directories they were built for: on a system
// whose /lib is a link to /usr/lib, a file listed under /lib lies in /usr/lib.
// Resolving every listed directory would cost a look at each of thousands, so
// a path is first compared as written, and only the directories of listed
// files of the same name are resolved, when asked and once.
class DpkgOwnedFiles : public OwnedFiles {
  public:
    DpkgOwnedFiles() = default;
    // Every .list file of the open directory info.
    DpkgOwnedFiles(int info, const WildcardSet& names) {
        DIR* listing = ::fdopendir(::dup(info));
        if (!listing)
            return;
        QByteArray block(64 * 1024, Qt::Uninitialized);
        while (const dirent* entry = ::readdir(listing)) {
            if (QByteArrayView(entry->d_name).endsWith(".list"))
                forEachLine(info, entry->d_name, block,
                            [&](QByteArrayView line) { index(line, names); });
        }
        ::closedir(listing);
        dirs_.finish();
        entries_.shrink_to_fit();
        std::sort(entries_.begin(), entries_.end(), byNameHash);
    }

    bool contains(const QString& path) override {
        const QByteArray native = toNativePath(path);
        const auto [dir, name] = splitPath(native);
        const auto [first, last] =
            std::equal_range(entries_.begin(), entries_.end(), Entry(qHash(name), 0), byNameHash);
        for (auto it = first; it != last; ++it)
            if (dirs_.at(it->dir) == dir)
                return true;
        for (auto it = first; it != last; ++it)
            if (real_.of(dirs_.at(it->dir)) == dir)
                return true;
        return false;
    }

    qsizetype size() const override { return qsizetype(entries_.size()); }

  private:
    // The hash in two halves, so that an entry takes 12 bytes rather than 16.
    struct Entry {
        Entry(quint64 nameHash, quint32 dir)
            : hashHigh(quint32(nameHash >> 32)), hashLow(quint32(nameHash)), dir(dir) {}
        quint64 nameHash() const { return quint64(hashHigh) << 32 | hashLow; }
        quint32 hashHigh;
        quint32 hashLow;
        quint32 dir;
    };
    static constexpr auto byNameHash = [](const Entry& a, const Entry& b) {
        return a.nameHash() < b.nameHash();
    };

    void index(QByteArrayView line, const WildcardSet& names) {
        const auto [dir, name] = splitPath(line);
        if (line.startsWith('/') && !name.isEmpty() &&
            names.matchesNative(name.data(), name.size()))
            entries_.emplace_back(qHash(name), dirs_.add(dir));
    }

    DirectoryTable dirs_;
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

std::unique_ptr<OwnedFiles> DpkgFiles::ownedFiles(const WildcardSet& names) {
    const FileDescriptor info(
        ::open(toNativePath(infoDir_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (info.get() < 0)
        return std::make_unique<DpkgOwnedFiles>();
    return std::make_unique<DpkgOwnedFiles>(info.get(), names);
}

}  // namespace mv
