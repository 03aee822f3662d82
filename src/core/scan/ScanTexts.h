// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace mv {

class ActivityLog;
struct ScanTotals;
enum class ScanKind;

// The texts of a scan run.
QString scanBegunText(ScanKind kind);
QString statusDoneText(ScanKind kind, bool interrupted);
QString noFilesText(bool interrupted);
// The closing block of the log without the blank line that ends it: the
// outcome, the three totals, then the skipped directories, the passed-over
// package files and the skips of each rail (ScanTotals) when there were any.
QStringList scanClosingLines(bool interrupted, const ScanTotals& totals, int skippedDirectories,
                             int packageFiles = 0);
QString skippedDirectoriesText(int count);
// The status line (or standard error) for a volume that did not answer.
QString notAnsweringText(const QString& volume);
QString packageFilesText(int count);
QString manyFilesNoticeText(int count, bool optimize);
QString tableFullNoticeText(int count);
QString optimizeOffNoticeText();
QString noDiskMessageText(const QString& drive);

// The notices as message boxes (OK, exclamation icon).
void ManyFilesNotice(int count, bool optimize);
void TableFullNotice(int count);
void OptimizeOffNotice();
void NoDiskMessage(const QString& drive);

// The log entries that open a scan: " " and the scan's begun line.
void logScanBegun(ActivityLog& log, ScanKind kind);
// The closing block: the outcome, the three totals, the skipped directories
// and package files when there were any, and " ".
void logScanEnded(ActivityLog& log, bool interrupted, const ScanTotals& totals,
                  int skippedDirectories, int packageFiles);

}  // namespace mv
