// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "core/platform/FileLister.h"
#include "core/platform/Volumes.h"

namespace mv {

// The directory walk of the Complete Scan and the Express Scan.
//
// The walk is breadth-first over all roots at once: the roots in the order
// given, then the subdirectories of the first root, those of the second, and
// so on, level by level. It never follows a symbolic link to a directory and
// never leaves the volume of its root (a mount point below it is another
// drive). Each directory below a root is opened inside the one above it, so a
// directory swapped for a link after it was read cannot lead the walk out of
// its tree. The user's trash directories are never entered, nor are
// version-control metadata (.git, .hg, .svn, .bzr) and the user's secret
// stores (.ssh, .gnupg, .password-store, keyrings), wherever they lie: no
// pattern may reach into them. Reader threads
// list directories ahead of the caller, but the caller receives everything in
// exactly the walking order through next():
//
//   Refused       the pattern text cannot be used (380); End follows.
//   NoDisk        the volume in path is gone (68); once per volume. A root that
//                 is gone gives it before any directory is walked.
//   NotAnswering  the volume in path said nothing for a few seconds: the
//                 directory it was reading, and every further directory of it,
//                 is not walked, each counted (notAnswered()); once per volume.
//                 The reader that waits on it is left behind.
//   Failed        the directory in path could not be read (76 and others);
//                 it is not walked. Directories that may not be read are not
//                 reported but counted (permissionSkipped()).
//   ClusterSize   the walk moves to another volume (path): its allocation
//                 unit, -1 when it cannot be reached. Comes before the first
//                 Directory and at every change of volume.
//   Directory     the walk enters the directory in path.
//   File          a listed file of that directory (path) whose name matches,
//                 in name order.
//   End           nothing more; every further call answers End too.
//
// The caller runs its filters and its stop test after each File and simply
// stops asking to end the walk; destroying the walk stops the readers at once,
// leaving behind those that wait on a volume that does not answer. The caller
// never waits on a file system: the readers read the roots, the trash
// directories to leave out and each volume's allocation unit. The lister and
// the volume service must outlive the walk's readers, or must not be used by
// a call that returns after they are gone (the Linux ones are not).
//
// Only the walked volumes are looked at: the trash directories left out are
// those of the roots' volumes, and the home trash when it lies on one of them.
class ScanWalk {
  public:
    struct Plan {
        QStringList roots;
        QStringList patterns;          // "*.tmp", "*.chk"
        bool descend = true;           // false: only the roots' own files
        bool rootsAreVolumes = false;  // the roots are drives (mount points)
        int readers = 2;               // threads reading ahead
        int coldReaders = 8;           // as many once a directory comes slowly from disk
        // How long the file system may stay silent while a directory is read
        // before its volume counts as not answering.
        std::chrono::milliseconds answerWithin{5000};
    };

    enum class Kind { End, Refused, NoDisk, NotAnswering, Failed, ClusterSize, Directory, File };

    struct Event {
        Kind kind = Kind::End;
        QString path;
        MatchedFile file;        // File
        qint64 clusterSize = 0;  // ClusterSize
        Failure failure;         // Refused, NoDisk, Failed
    };

    ScanWalk(Plan plan, FileLister& files, VolumeService& volumes);
    ~ScanWalk();
    ScanWalk(const ScanWalk&) = delete;
    ScanWalk& operator=(const ScanWalk&) = delete;

    // The next event, waiting for the readers as long as it takes.
    Event next();
    // The same, waiting at most `wait`; nothing when the readers are still busy.
    std::optional<Event> next(std::chrono::milliseconds wait);

    // Directories skipped so far for lack of permission.
    int permissionSkipped() const { return permissionSkipped_; }
    // Version-control and secret-store directories not entered so far.
    int notEntered() const { return notEntered_; }
    // Directories skipped so far because their volume did not answer.
    int notAnswered() const { return notAnswered_; }

  private:
    struct Shared;
    struct Slot;
    struct Listed;
    struct NotWalked;
    struct Root {
        QString path;
        QString volume;
        bool gone = false;
        qint64 clusterSize = -1;
    };

    void startReaders();
    void giveUpOnSilentVolumes();
    bool takeSlot(std::chrono::steady_clock::time_point deadline);
    void reportRoots();
    void noteSilent(const QString& volume);
    void handleFailure(const QString& dir, const QString& volume, const Failure& failure);

    std::shared_ptr<Shared> shared_;
    std::vector<std::thread> readers_;
    std::vector<Root> roots_;
    std::vector<Slot> taken_;  // directories taken from the readers, in order
    size_t takenIndex_ = 0;    // the next of them to walk
    qint64 takenFirst_ = 0;    // number of the first of them
    std::deque<Event> pending_;
    QString currentDir_;
    std::shared_ptr<Listed> current_;  // the directory whose files come next
    size_t fileIndex_ = 0;
    std::optional<QString> currentVolume_;
    QSet<QString> goneVolumes_;
    QSet<QString> silentVolumes_;
    std::chrono::milliseconds answerWithin_;
    bool rootsReported_ = false;
    bool ended_ = false;
    int permissionSkipped_ = 0;
    int notEntered_ = 0;
    int notAnswered_ = 0;
};

}  // namespace mv
