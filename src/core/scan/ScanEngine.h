// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "core/platform/FileChecks.h"
#include "core/platform/FileLister.h"
#include "core/platform/PackageFiles.h"
#include "core/scan/ScanRules.h"

namespace mv {

class ResultTable;
class ScanWalk;
struct FileEntry;

// The matches that the rails kept from being offered, whatever the patterns
// and filters say, and the directories the walk did not enter.
struct RailSkips {
    int notRegular = 0;          // symbolic links, FIFOs, sockets, devices
    int otherUser = 0;           // owned by another user
    int heldOpen = 0;            // held open by a process of the user
    int notCoreDump = 0;         // named core or core.* but no core dump
    int privateDirectories = 0;  // version-control metadata and secret stores
};

// The totals of the latest scan: zeroed when a scan starts, kept after it until
// the next one. The byte totals are 64-bit so that large files cannot overflow
// them; the count cannot pass the result table's size.
struct ScanTotals {
    int FilesFound = 0;
    qint64 TotalSize = 0;
    qint64 TotalAllocated = 0;
    qint64 ClusterSize = 0;
    RailSkips skipped;
};

// The scan kinds, numbered as the two scan buttons.
enum class ScanKind { Complete = 0, Express = 1 };

// The number of accepted files at which "Optimize" ends a scan.
constexpr int OptimizeCap = 500;

// What a scan needs to know before it starts, with the rules it keeps to its
// end: the engine holds its own copy, so nothing changed afterwards reaches it.
struct ScanPlan {
    ScanKind kind = ScanKind::Complete;
    // Complete: the ticked drives' roots (mount points); Express: the
    // directories whose own files are listed.
    QStringList roots;
    bool rootsAreVolumes = true;
    QStringList patterns;   // "*.tmp", "*.chk"
    bool optimize = false;  // end at OptimizeCap accepted files
    AgeRule age;
    RestrictionRule restriction;
};

// What the scan tells the one who runs it; every member may stay empty.
struct ScanHooks {
    std::function<void(const QString& dir)> directoryEntered;
    std::function<void(const FileEntry& entry)> fileAccepted;
    // A volume did not answer within a few seconds: the scan goes on without
    // it. Once per volume.
    std::function<void(const QString& volume)> volumeNotAnswering;
    // The stop button or Esc: asked after every listed file and before every
    // directory.
    std::function<bool()> stopRequested;
};

// The Complete Scan and the Express Scan without a window: walks the plan's
// roots breadth-first (ScanWalk), asks the plan's age and restriction rules
// about every listed file, builds the accepted file's entry, adds it to the totals
// and appends it to the result table. The window and the command line drive it
// the same way, by calling step() until it answers true. Message boxes (no
// disk, invalid extension, unexpected errors) go through the message service.
//
// Mends over the plain walk: a directory that may not be read, or that vanished
// after it was queued, is skipped without a message and counted
// (skippedDirectories()); a full result table ends the scan as the Optimize cap
// does (tableFull()), the file that did not fit not counted. A file that an
// installed package owns is passed over and counted (packageFiles()); the
// package database is read once per scan, on a thread of its own, when the
// first accepted file lies where a package may own it (outside the home
// directories); that file waits for it, without holding the caller. A volume
// that does not answer is left out and its directories counted as skipped.
//
// The rails, which no pattern and no option overrides: only a regular file
// owned by the user is offered; a file named core or core.* only when its
// header says it is a core dump (read by the lister); and no file that a
// process of the user holds open (the open files are read once per scan, when
// the first file that would be accepted needs them). Each skip is counted in
// the totals.
class ScanEngine {
  public:
    ScanEngine(ScanPlan plan, ResultTable& table, ScanTotals& totals, ScanHooks hooks = {});
    ~ScanEngine();
    ScanEngine(const ScanEngine&) = delete;
    ScanEngine& operator=(const ScanEngine&) = delete;

    // Works through the walk for about budget (at least one event when one is
    // ready); true once the scan has ended.
    bool step(std::chrono::milliseconds budget);
    // Runs the scan to its end.
    void run();

    bool ended() const { return ended_; }
    bool tableFull() const { return tableFull_; }
    int skippedDirectories() const;
    int packageFiles() const { return packageFiles_; }

    // True when the scan must end now: a stop request, the Optimize cap, or
    // a full table.
    bool StopScanRequested() const;

  private:
    struct PackageIndex;

    // Runs the filters, then passFiltered(); false when the file must wait
    // for the package index.
    bool offer(const MatchedFile& file);
    bool passFiltered(const MatchedFile& file);
    void accept(const MatchedFile& file);
    // Whether a package owns the file; nothing while the index is being read.
    std::optional<bool> ownedByPackage(const MatchedFile& file);
    bool offLimits(const MatchedFile& file);

    const ScanPlan plan_;
    ResultTable& table_;
    ScanTotals& totals_;
    ScanHooks hooks_;
    std::unique_ptr<ScanWalk> walk_;
    QString currentDir_;
    int vanished_ = 0;
    int packageFiles_ = 0;
    std::shared_ptr<PackageIndex> packages_;  // read when first needed
    std::optional<MatchedFile> held_;         // waits for it
    std::optional<OpenFileSet> openFiles_;    // read when first needed
    bool tableFull_ = false;
    bool ended_ = false;
};

}  // namespace mv
