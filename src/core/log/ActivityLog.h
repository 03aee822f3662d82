#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "core/platform/Failure.h"

namespace mv {

// The activity log: the file "mrvntslg.txt" in the program directory and the
// list of its lines that the Log tab shows. Every entry goes to the file at
// once and then to the list; the file is rewritten from the list's last 1500
// lines by SaveLog. The window's list mirrors lines() through the two signals.
class ActivityLog : public QObject {
    Q_OBJECT
  public:
    // The most lines the list holds; when it is full, the 101 oldest are dropped.
    static constexpr int DefaultCapacity = 32767;
    static constexpr int LinesKept = 1500;

    explicit ActivityLog(int capacity = DefaultCapacity, QObject* parent = nullptr);

    const QStringList& lines() const { return lines_; }
    static QString filePath();

    // Appends one time-stamped line to the file and the list.
    void MakeLogEntry(const QString& text);
    // Refills the list from the file, creating the file first when it is
    // missing (its first line is the date and time as a date-time item).
    void LoadLog();
    // Replaces the file, atomically, with the last 1500 lines of the list.
    void SaveLog();
    // For a run that only adds lines (the command line): creates the file as
    // LoadLog does when it is missing, without reading it.
    void createIfMissing();
    // Rewrites the file to its last 1500 lines once it holds more than
    // lineLimit; it is read whole only then.
    void trimFile(qsizetype lineLimit);
    // File > "&Clear Log": asks, then empties the log down to "Log Cleared".
    // True when the user agreed.
    bool clearLog();
    // File > "Export Log for &Printing": saves the log unless the Log tab shows
    // the error log, makes sure the file exists, and opens it in the viewer.
    void exportForPrinting(bool activityLogShown);

    // The lines the Log tab shows for the error log: every field of
    // "errorlg.txt" as one line; none when the file is missing.
    static Result<QStringList> errorLogLines();

  signals:
    // A line was added at the end: show it and scroll to it.
    void lineAdded(const QString& line);
    // The list was full: its count oldest lines were dropped.
    void oldestDropped(int count);
    // The lines were replaced: show lines() anew, scrolled to the last.
    void reloaded();

  private:
    // Appends a line, first dropping the oldest when the list is full. True
    // when it dropped them.
    bool addDroppingOldest(const QString& line);

    int capacity_;
    QStringList lines_;
};

}  // namespace mv
