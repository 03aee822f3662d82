#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/Failure.h"
#include "platform/Wildcard.h"

namespace mv {

// Attribute bits of a file, with the platform's numbers.
namespace Attr {
constexpr quint8 ReadOnly = 1;
constexpr quint8 Hidden = 2;
constexpr quint8 System = 4;
constexpr quint8 Directory = 16;
constexpr quint8 Archive = 32;
}  // namespace Attr

// The identity of a file as a scan saw it: its volume and its number there.
// A removal acts only while the path still names this very file.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
};

struct FileStat {
    qint64 size = 0;
    QDateTime lastWrite;  // local time
    quint8 attributes = 0;
    quint64 device = 0;  // identity of the file, checked again before a removal
    quint64 inode = 0;

    FileIdentity identity() const { return {device, inode}; }
};

struct MatchedFile {
    QString name;  // without directory
    FileStat stat;
};

// A directory the lister keeps open after reading it, so that the directories
// below it are opened relative to it. Closed when the last holder lets it go.
class OpenDirectory {
  public:
    virtual ~OpenDirectory() = default;
};

// One directory read once: what a walk needs of it.
struct DirectoryListing {
    quint64 device = 0;          // of the directory itself
    QStringList subdirectories;  // full paths; never symbolic links
    QList<MatchedFile> files;    // the names that match, with their own stat
    // Some entries could not be examined for lack of permission (a directory
    // that may be read but not searched).
    bool permissionDenied = false;
    // The directory itself, when the request asked to keep it and it has
    // subdirectories.
    std::shared_ptr<const OpenDirectory> open;
};

struct ListingRequest {
    bool withSubdirectories = true;
    // When set and the directory lies on another device (a volume mounted
    // below the one being walked), nothing more is read: only device is filled.
    std::optional<quint64> device;
    // A path the user gave may itself be a symbolic link to a directory; links
    // found inside a directory are never followed.
    bool followLink = false;
    // The directory that holds this one, as an earlier listing kept it: the
    // directory is opened as an entry of it, never through a link, so that a
    // directory above that was swapped for a link since it was read cannot lead
    // the walk out of its tree.
    std::shared_ptr<const OpenDirectory> parent;
    // Keep the directory open for the directories below it (listing.open).
    bool keepOpen = false;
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
    virtual Result<DirectoryListing> listDirectory(const QString& dir, const WildcardSet& patterns,
                                                   const ListingRequest& request) = 0;
    // Whether the directory exists (following links, as a user's path would).
    virtual bool isDirectory(const QString& path) = 0;
    // The user's own trash directories that a walk of these volumes must not
    // enter: the home trash and each volume's trash for this user. They need
    // not exist.
    virtual QStringList trashDirectories(const QStringList& volumeRoots) = 0;
};

}  // namespace mv
