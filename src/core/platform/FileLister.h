// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/Failure.h"
#include "core/platform/NativePath.h"
#include "core/platform/Wildcard.h"

namespace mv {

// Attribute bits of a file, with the platform's numbers.
namespace Attr {
constexpr quint8 ReadOnly = 1;
constexpr quint8 Hidden = 2;
constexpr quint8 System = 4;
constexpr quint8 Directory = 16;
constexpr quint8 Archive = 32;
}  // namespace Attr

// The identity of a file as a scan saw it: its volume and its number there,
// its size and its modification and change times (nanoseconds since 1970). A
// removal acts only while the path still names this very file unchanged: a
// file system may give a new file the number of one just removed.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    bool operator==(const FileIdentity&) const = default;
};

struct FileStat {
    qint64 size = 0;
    // Milliseconds since 1970 (UTC): local time is worked out by whoever shows
    // or compares it, not by the thread that read the directory.
    qint64 lastWriteMs = 0;
    quint8 attributes = 0;
    quint64 device = 0;  // identity of the file, checked again before a removal
    quint64 inode = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    // Not a symbolic link, FIFO, socket or device.
    bool regular = true;
    // Owned by the user who runs the program.
    bool ownedByUser = true;
    // A listed regular file named core or core.<anything> (ignoring case) whose
    // header says it is an ELF core dump; false for any other file.
    bool coreDump = false;

    FileIdentity identity() const { return {device, inode, size, modifiedNs, changedNs}; }
    QDateTime lastWrite() const {
        return QDateTime::fromMSecsSinceEpoch(lastWriteMs, Qt::LocalTime);
    }
    void setLastWrite(const QDateTime& moment) { lastWriteMs = moment.toMSecsSinceEpoch(); }
};

struct MatchedFile {
    QString name;  // without directory
    FileStat stat;
};

// A directory the lister keeps open after reading it, so that the directories
// below it are opened relative to it. Only the lister that made it may be
// given it back.
class OpenDirectory {
  public:
    explicit OpenDirectory(QByteArray path) : path_(std::move(path)) {}
    virtual ~OpenDirectory() = default;
    // The path it was read by, as bytes.
    const QByteArray& nativePath() const { return path_; }

  private:
    const QByteArray path_;
};

// A directory to read: a path, or, within a walk, a name inside the directory
// above it as an earlier listing kept it. Then the directory is opened as an
// entry of that one, never through a link, so that a directory above that was
// swapped for a link since it was read cannot lead the walk out of its tree;
// and no path is formed unless someone asks for it.
struct DirectoryRef {
    DirectoryRef(const QByteArray& path) : name(path) {}
    DirectoryRef(const OpenDirectory& up, QByteArrayView n) : parent(&up), name(n) {}

    const OpenDirectory* parent = nullptr;
    // The name in parent, or the whole path; followed by a 0 byte.
    QByteArrayView name;

    QByteArray nativePath() const;
    QString path() const { return fromNativePath(nativePath()); }
};

// One directory read once: what a walk needs of it. Names are the system's
// own bytes, each followed by a 0 byte in names.
struct DirectoryListing {
    struct File {
        quint32 name = 0;  // where it begins in names
        FileStat stat;
    };

    quint64 device = 0;  // of the directory itself
    std::string names;
    std::vector<quint32> subdirectories;  // where their names begin; never symbolic links
    std::vector<File> files;              // the names that match, with their own stat
    // Some entries could not be examined for lack of permission (a directory
    // that may be read but not searched).
    bool permissionDenied = false;
    // Subdirectories left out of subdirectories by the request's names.
    int notEntered = 0;
    // The directory itself, when the request asked to keep it and it has
    // subdirectories.
    std::unique_ptr<OpenDirectory> open;

    QByteArrayView name(quint32 at) const { return QByteArrayView(names.data() + at); }
    QString decodedName(quint32 at) const {
        const QByteArrayView n = name(at);
        return fromNativePath(n.data(), n.size());
    }
};

// When a reader last heard from the file system. Set after each answer while a
// directory is read, so that a large or slow directory is not taken for a
// volume that has stopped answering.
class Heartbeat {
  public:
    using Clock = std::chrono::steady_clock;
    void beat() noexcept {
        at_.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    }
    Clock::time_point last() const noexcept {
        return Clock::time_point(Clock::duration(at_.load(std::memory_order_relaxed)));
    }

  private:
    std::atomic<Clock::rep> at_{0};
};

struct ListingRequest {
    bool withSubdirectories = true;
    // When set and the directory lies on another device (a volume mounted
    // below the one being walked), nothing more is read: only device is filled.
    std::optional<quint64> device;
    // A path the user gave may itself be a symbolic link to a directory; links
    // found inside a directory are never followed.
    bool followLink = false;
    // Keep the directory open for the directories below it (listing.open).
    bool keepOpen = false;
    // Subdirectories with these names (ignoring ASCII case) are left out and
    // counted: a walk does not enter them.
    const std::vector<QByteArray>* notEntered = nullptr;
    // Told of each answer while the directory is read.
    Heartbeat* heartbeat = nullptr;
};

// Directory and file listing services. Paths use "/"; a directory path never
// ends in "/" except the root "/".
class FileLister {
  public:
    virtual ~FileLister() = default;
    // Full paths of the immediate subdirectories (symbolic links are not
    // followed). Fails with 68 when the volume is gone, 76 when the path does
    // not exist or is no directory.
    virtual Result<QStringList> subdirectories(const QString& dir) = 0;
    // Names (without directory) of the files in dir that match the pattern text
    // (patterns each preceded by ";", see Wildcard.h). Fails with 380 when the
    // pattern text cannot be used, 68/76 as above.
    virtual Result<QStringList> matchingFiles(const QString& dir, const QString& patternText) = 0;
    // Size, last-write time and attributes of a path, without following a
    // symbolic link. Fails with 52 for a bad name, 53 for a missing file.
    virtual Result<FileStat> stat(const QString& path) = 0;
    // Reads dir once: its subdirectories and the files (anything but a
    // directory, a symbolic link listed as itself) whose names match. Both
    // lists are in name order, ignoring case. Fails with 68 when the volume is
    // gone, 76 when the path does not exist or is no directory, 70 when the
    // directory may not be read. Safe to call from several threads at once.
    virtual Result<DirectoryListing> listDirectory(const DirectoryRef& dir,
                                                   const WildcardSet& patterns,
                                                   const ListingRequest& request) = 0;
    Result<DirectoryListing> listDirectory(const QString& dir, const WildcardSet& patterns,
                                           const ListingRequest& request);
    // Whether the directory exists (following links, as a user's path would).
    virtual bool isDirectory(const QString& path) = 0;
    // The user's own trash directories that a walk of these volumes must not
    // enter, as the system names them: the home trash first, then each
    // volume's trash for this user. Reads nothing; they need not exist.
    virtual QStringList trashDirectories(const QStringList& volumeRoots) = 0;
    // The path of an existing directory with every link in it resolved;
    // empty when it does not exist. Reads each directory on the way, so it
    // may wait on the volumes the path passes through.
    virtual QString resolvedDirectory(const QString& path) = 0;
};

}  // namespace mv
