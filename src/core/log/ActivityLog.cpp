/*
 * Keeps a log as a text file and, beside it, a capped list in memory that a window follows through
 * signals. A new entry goes to the file first, through the file held open for a run if there is
 * one and otherwise by a single append, and then to the list. Trimming works on the file's own
 * text, so file and list may differ in length. A failed load sets a flag that blocks SaveLog until
 * a load succeeds or the log is cleared. Within a held run, writeAhead comes first and is settled
 * by either confirm or takeBack.
 */
#include "core/log/ActivityLog.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "core/log/LogLine.h"
#include "core/platform/MessageService.h"
#include "core/platform/Platform.h"
#include "core/platform/TextFile.h"
#include "core/shell/Guard.h"
#include "core/shell/QuotedItems.h"

namespace mv {

namespace {

constexpr int DroppedWhenFull = 101;

Failure fileFailure(const QFileDevice& file) {
    qint16 code = Err::PathFileAccessError;
    switch (file.error()) {
        case QFileDevice::PermissionsError:
            code = Err::PermissionDenied;
            break;
        case QFileDevice::ResourceError:
            code = Err::DiskFull;
            break;
        default:
            break;
    }
    return Failure::of(code, describeError(code) + QStringLiteral(": ") + file.fileName() +
                                 QStringLiteral(" (") + file.errorString() + QLatin1Char(')'));
}

// Creates the file with the given text; an existing file is left as it is.
Status createWith(const QString& path, const QByteArray& text) {
    // Finding the file already there counts as success, which also covers another process creating
    // it just after the caller looked.
    const Status created = createFile(path, text);
    if (created && created->code == Err::FileAlreadyExists)
        return {};
    return created;
}

Result<QStringList> readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fileFailure(file);
    const QByteArray bytes = file.readAll();
    // A read that broke off still returns bytes, so the error state decides whether they count as
    // the whole file.
    if (file.error() != QFileDevice::NoError)
        return fileFailure(file);
    return splitLines(QString::fromUtf8(bytes));
}

Status createLogFile(const QString& path) {
    if (QFileInfo::exists(path))
        return {};
    return createWith(path, dateTimeItem(platform().environment().now()).toUtf8() + "\r\n");
}

// As many lines as splitLines gives for the file's text, counted in blocks:
// decoding and splitting the text would cost more than the rest of a
// command-line run, and so would copying all of it into fresh memory.
Result<qsizetype> countLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fileFailure(file);
    qsizetype count = 0;
    // Starting with a newline makes an empty file count as no lines.
    char last = '\n';
    char block[16384];
    qint64 n = 0;
    while ((n = file.read(block, sizeof block)) > 0) {
        const char* end = block + n;
        // Each search resumes one past the newline just found; at the end of the block the length
        // is 0 and memchr returns null, which ends the loop.
        for (const char* p = block;
             (p = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)))) != nullptr; ++p)
            ++count;
        last = block[n - 1];
    }
    if (n < 0)
        return fileFailure(file);
    // A last line without a newline still counts: "a\nb" has one newline and gives 2, and "a\nb\n"
    // also gives 2.
    return count + (last == '\n' ? 0 : 1);
}

}  // namespace

// The capacity is at least 102, so that dropping 101 lines from a full list never asks for more
// than it holds.
ActivityLog::ActivityLog(int capacity, QObject* parent)
    : QObject(parent), capacity_(qMax(capacity, DroppedWhenFull + 1)) {}

QString ActivityLog::filePath() {
    return platform().environment().programDir() + QStringLiteral("mrvntslg.txt");
}

bool ActivityLog::addDroppingOldest(const QString& line) {
    // With the default capacity, an entry that meets 32767 lines cuts them to 32666 and then makes
    // 32667, so the next drop is 101 entries away.
    const bool full = lines_.size() >= capacity_;
    if (full)
        lines_.remove(0, DroppedWhenFull);
    lines_.append(line);
    return full;
}

void ActivityLog::MakeLogEntry(const QString& text) {
    Guard guard(QStringLiteral("MakeLogEntry"));
    // The line is built once, so that file and list carry the same time.
    const QString line = logLine(text, platform().environment().now());
    const QByteArray bytes = line.toUtf8() + "\r\n";
    // The result is not consulted: the line joins the list whether or not the file took it.
    guard.step([&] { return held_ ? held_->append(bytes) : appendToFile(filePath(), bytes); });
    addToList(line);
}

void ActivityLog::addToList(const QString& line) {
    // A full list drops its oldest lines here, as loading would: the file keeps
    // them until the next SaveLog, and is not read again for every entry.
    if (addDroppingOldest(line))
        emit oldestDropped(DroppedWhenFull);
    // Sent after oldestDropped, so that a view removes its first lines before it appends and stays
    // in step with lines().
    emit lineAdded(line);
}

void ActivityLog::LoadLog() {
    Guard guard(QStringLiteral("LoadLog"));
    lines_.clear();
    const QString path = filePath();
    guard.step([&] { return createLogFile(path); });
    // Only the reading sets the flag, not the creation before it. Lines dropped while filling the
    // list need no oldestDropped, because reloaded follows.
    readFailed_ = !guard.step([&]() -> Status {
        auto read = readLines(path);
        if (!read)
            return read.status();
        for (const QString& line : *read)
            addDroppingOldest(line);
        return {};
    });
    // Sent after a failed read too, since the list was emptied and the view must show that.
    emit reloaded();
}

void ActivityLog::SaveLog() {
    Guard guard(QStringLiteral("SaveLog"));
    // The list lacks what the file held: rewriting it would lose those lines.
    if (readFailed_)
        return;
    guard.step([&] { return keepLastLines(); });
}

Status ActivityLog::keepLastLines() {
    // The file, not the list: it also holds what a command-line run added
    // while the window was open.
    return rewriteFile(filePath(), [](const QByteArray& content) {
        const QStringList lines = splitLines(QString::fromUtf8(content));
        QByteArray bytes;
        // With 2000 lines the copy starts at index 500; with 1200 the difference is negative and
        // qMax makes it 0, so all are kept.
        for (qsizetype i = qMax<qsizetype>(0, lines.size() - LinesKept); i < lines.size(); ++i)
            bytes += lines[i].toUtf8() + "\r\n";
        return bytes;
    });
}

void ActivityLog::createIfMissing() {
    Guard guard(QStringLiteral("LoadLog"));
    guard.step([&] { return createLogFile(filePath()); });
}

void ActivityLog::trimFile(qsizetype lineLimit) {
    {
        // The block ends this guard before the next one begins, so counting and rewriting each run
        // under their own name. The count is read only after check has accepted it.
        Guard guard(QStringLiteral("LoadLog"));
        const Result<qsizetype> count = countLines(filePath());
        if (!guard.check(count) || *count <= lineLimit)
            return;
    }
    Guard guard(QStringLiteral("SaveLog"));
    guard.step([&] { return keepLastLines(); });
}

bool ActivityLog::clearLog() {
    Guard guard(QStringLiteral("mnuFileClearLog_Click"));
    if (messageBox(QStringLiteral("Are you sure you want to Clear the Log?"), Buttons::YesNo,
                   Icon::Exclamation) != Answer::Yes)
        return false;
    lines_.clear();
    // The user asked for an empty log: what the file held may go.
    readFailed_ = false;
    // The view must be emptied before MakeLogEntry announces the first new line, or it would be
    // wiped along with the old ones.
    emit reloaded();
    MakeLogEntry(QStringLiteral("Log Cleared"));
    // MakeLogEntry has only appended to the old file. This replaces the whole content with the
    // list, which by now holds just the new entry.
    guard.step([&] {
        QByteArray bytes;
        for (const QString& line : lines_)
            bytes += line.toUtf8() + "\r\n";
        return rewriteFile(filePath(), [&](const QByteArray&) { return bytes; });
    });
    return true;
}

void ActivityLog::exportForPrinting(bool activityLogShown) {
    Guard guard(QStringLiteral("mnuPrintlog_Click"), {Err::FileNotFound});
    if (activityLogShown)
        SaveLog();
    const QString path = filePath();
    // Needed even after SaveLog, which may have been skipped or have done nothing; a newly created
    // file holds one blank line.
    if (!guard.step([&] { return createWith(path, " \r\n"); }))
        return;
    if (!guard.check(platform().viewer().open(path)) && guard.ownFailure())
        messageBox(QStringLiteral("Morvantis is unable to locate the default viewer."), Buttons::Ok,
                   Icon::Critical);
}

// If opening fails, held_ stays empty and entries fall back to single appends. The open file
// belongs to the log, which must outlive this object.
ActivityLog::Held::Held(ActivityLog& log) : log_(log) {
    Guard guard(QStringLiteral("MakeLogEntry"));
    auto file = AppendingFile::open(filePath());
    if (guard.check(file))
        log_.held_.emplace(std::move(file).value());
}

ActivityLog::Held::~Held() {
    log_.held_.reset();
}

void ActivityLog::Held::writeAhead(const QString& text) {
    // The text is kept with its time, so that confirm and takeBack work on exactly the line
    // written here.
    pending_ = logLine(text, platform().environment().now());
    ahead_ = Ahead::NotWritten;
    if (!log_.held_)
        return;
    Guard guard(QStringLiteral("MakeLogEntry"));
    // The append also records where the file ended before the line, which takeBack needs to cut it
    // off again.
    ahead_ = guard.check(log_.held_->append(pending_.toUtf8() + "\r\n", &sizeBefore_))
                 ? Ahead::Written
                 : Ahead::Failed;
}

void ActivityLog::Held::confirm() {
    // Only a line that was never tried is written now. One already in the file must not be
    // doubled, and one that failed is not tried again; both just join the list.
    if (ahead_ == Ahead::NotWritten) {
        Guard guard(QStringLiteral("MakeLogEntry"));
        guard.step([&] { return appendToFile(filePath(), pending_.toUtf8() + "\r\n"); });
    }
    log_.addToList(pending_);
    ahead_ = Ahead::None;
}

void ActivityLog::Held::takeBack() {
    // The other states left nothing in the file to cut. Written arises only from an append through
    // held_, so the file is open here.
    if (ahead_ == Ahead::Written) {
        Guard guard(QStringLiteral("MakeLogEntry"));
        guard.check(log_.held_->takeBack(pending_.toUtf8() + "\r\n", sizeBefore_));
    }
    ahead_ = Ahead::None;
}

void ActivityLog::Held::flush() {
    Guard guard(QStringLiteral("MakeLogEntry"));
    if (log_.held_)
        guard.check(log_.held_->flush());
}

Result<QStringList> ActivityLog::errorLogLines() {
    const QString path = platform().environment().programDir() + QStringLiteral("errorlg.txt");
    // A missing error log is an ordinary empty result, not a failure.
    if (!QFileInfo::exists(path))
        return QStringList();
    auto read = readLines(path);
    if (!read)
        return read.failure();
    QStringList fields;
    for (const QString& line : *read)
        fields += readFields(line);
    return fields;
}

}  // namespace mv
