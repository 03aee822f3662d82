// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/linux/DpkgFiles.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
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
// whose /lib is a link to /usr/lib, a file listed under /lib lies in /usr/lib,
// and a bind mount shows a file under yet another path. A path is first
// compared as written; then the listed files of the same name are looked at
// (following links in their directories, as the package's own path does), each
// once, and one that is the very file asked about owns it.
class DpkgOwnedFiles : public OwnedFiles {
  public:
    DpkgOwnedFiles() = default;
    // Every .list file of the open directory info, and the diversions file
    // (three lines a diversion: the path, where it was moved, the package).
    DpkgOwnedFiles(int info, const QByteArray& diversions, const WildcardSet& names) {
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
        int line = 0;
        forEachLine(AT_FDCWD, diversions.constData(), block, [&](QByteArrayView path) {
            if (line++ % 3 != 2)
                index(path, names);
        });
        dirs_.finish();
        entries_.shrink_to_fit();
        std::sort(entries_.begin(), entries_.end(), byNameHash);
    }

    bool contains(const QString& path, const FileIdentity& file) override {
        const QByteArray native = toNativePath(path);
        const auto [dir, name] = splitPath(native);
        const auto [first, last] =
            std::equal_range(entries_.begin(), entries_.end(), Entry(qHash(name), 0), byNameHash);
        for (auto it = first; it != last; ++it)
            if (dirs_.at(it->dir) == dir)
                return true;
        for (auto it = first; it != last; ++it) {
            const auto [device, inode] = identityOf(*it, name);
            if (inode != 0 && device == file.device && inode == file.inode)
                return true;
        }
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

    // The volume and number of the listed file that an entry names (0 for
    // one that cannot be looked at), looked up once.
    std::pair<quint64, quint64> identityOf(const Entry& entry, QByteArrayView name) {
        const quint64 key = quint64(&entry - entries_.data());
        const auto known = identities_.constFind(key);
        if (known != identities_.constEnd())
            return *known;
        const QByteArray path = dirs_.at(entry.dir).toByteArray() + '/' + name.toByteArray();
        struct stat st {};
        const std::pair<quint64, quint64> identity =
            ::fstatat(AT_FDCWD, path.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
                ? std::pair<quint64, quint64>{quint64(st.st_dev), quint64(st.st_ino)}
                : std::pair<quint64, quint64>{0, 0};
        identities_.insert(key, identity);
        return identity;
    }

    DirectoryTable dirs_;
    std::vector<Entry> entries_;
    QHash<quint64, std::pair<quint64, quint64>> identities_;  // by entry index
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
    // dpkg keeps its diversions beside the lists: /var/lib/dpkg/diversions.
    return std::make_unique<DpkgOwnedFiles>(
        info.get(), toNativePath(QFileInfo(infoDir_).path() + QStringLiteral("/diversions")),
        names);
}

}  // namespace mv
