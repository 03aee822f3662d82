#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/platform/Failure.h"
#include "core/platform/TextFile.h"

namespace mv {

// The activity log: the file "mrvntslg.txt" in the program directory and the
// list of its lines that the Log tab shows. Every entry goes to the file at
// once and then to the list; SaveLog rewrites the file to its own last 1500
// lines, those that other runs (the command line) added meanwhile among them.
// The window's list mirrors lines() through the two signals.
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
    // Replaces the file, atomically, with its last 1500 lines as it is now
    // (appends of other processes wait meanwhile); nothing when the last
    // LoadLog could not read the file.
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

    // Keeps the file open for the entries of a run, which go to it one by one
    // as they are made; flush() puts those made so far on disk.
    class Held {
      public:
        explicit Held(ActivityLog& log);
        ~Held();
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        void flush();
        // An entry for a step about to happen: written to the file now, so that
        // it is there however the process ends; then confirm() adds it to the
        // list once the step happened, or takeBack() cuts it from the file.
        void writeAhead(const QString& text);
        void confirm();
        void takeBack();

      private:
        // Where the pending line is: nowhere yet (no file held), in the file,
        // or nowhere after a failure already reported.
        enum class Ahead { None, NotWritten, Written, Failed };

        ActivityLog& log_;
        QString pending_;
        Ahead ahead_ = Ahead::None;
        qint64 sizeBefore_ = 0;  // where the file ended before the pending line
    };

  signals:
    // A line was added at the end: show it and scroll to it.
    void lineAdded(const QString& line);
    // The list was full: its count oldest lines were dropped.
    void oldestDropped(int count);
    // The lines were replaced: show lines() anew, scrolled to the last.
    void reloaded();

  private:
    // Rewrites the file to its last LinesKept lines.
    static Status keepLastLines();
    // Appends a line, first dropping the oldest when the list is full. True
    // when it dropped them.
    bool addDroppingOldest(const QString& line);
    // Adds a line written to the file to the list, telling the window.
    void addToList(const QString& line);

    int capacity_;
    QStringList lines_;
    bool readFailed_ = false;  // the last LoadLog could not read the file
    std::optional<AppendingFile> held_;
};

}  // namespace mv
