/*
 * Formats files as text lines, NUL-ended paths or JSON objects and sends them to standard output
 * in blocks. add appends one file to pending_ and calls write once a block is full; flush writes
 * the rest and reports the result. The first error is kept in error_ and stops further output, so
 * a caller can add files freely and check flush alone.
 */
#include "core/command/FileOutput.h"

#include <QDateTime>
#include <QUtf8StringView>
#include <cerrno>
#include <cstdio>

#include "core/log/LogLine.h"
#include "core/platform/NativePath.h"
#include "core/results/ResultTable.h"

namespace mv {

namespace {

// Output goes out in blocks of this size.
constexpr qsizetype FlushAt = 64 * 1024;

// Valid UTF-8 as a JSON string, quoted: every control character (C0, DEL,
// C1) as a \u escape, so that a line printed whole cannot drive a terminal.
void appendJsonString(QByteArray& out, const QByteArray& utf8) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        auto c = static_cast<unsigned char>(utf8[i]);
        if (c == 0xc2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xa0) {
            c = static_cast<unsigned char>(utf8[++i]);
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
            continue;
        } else if (c >= 0x20 && c != 0x7f) {
            out += char(c);
            continue;
        }
        out += "\\u00";
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    out += '"';
}

// "key":"text", and "key_base64":"..." with the bytes whole when they are
// not valid UTF-8.
void appendJsonName(QByteArray& out, const char* key, const QString& text) {
    // The name's native bytes decide, not its QString. If they are not valid UTF-8, decoding and
    // encoding them again puts U+FFFD in the readable text, and the base64 copy keeps the name
    // recoverable.
    const QByteArray bytes = toNativePath(text);
    const bool valid = QUtf8StringView(bytes).isValidUtf8();
    out += '"';
    out += key;
    out += "\":";
    appendJsonString(out, valid ? bytes : QString::fromUtf8(bytes).toUtf8());
    if (!valid) {
        out += ",\"";
        out += key;
        out += "_base64\":\"";
        out += bytes.toBase64();
        out += '"';
    }
}

// Begins with a comma, so it can only follow another member; appendJsonName leaves the comma to
// its caller.
void appendJsonField(QByteArray& out, const char* key, const QByteArray& utf8) {
    out += ",\"";
    out += key;
    out += "\":";
    appendJsonString(out, utf8);
}

void appendJson(QByteArray& out, const ResultRow& file, const FileOutcome* outcome) {
    out += '{';
    appendJsonName(out, "name", file.name);
    out += ',';
    appendJsonName(out, "directory", file.location);
    out += ',';
    appendJsonName(out, "path", file.path());
    out += ",\"size\":" + QByteArray::number(file.sizeBytes);
    out += ",\"allocated\":" + QByteArray::number(file.allocatedBytes);
    // Date and time are taken as local time. ISO text of a local time shows no offset, hence the
    // conversion to a fixed offset first. An invalid date or time gives an empty string, so the
    // key is present either way.
    const QDateTime modified(file.date, file.time);
    appendJsonField(
        out, "modified",
        modified.isValid()
            ? modified.toOffsetFromUtc(modified.offsetFromUtc()).toString(Qt::ISODate).toUtf8()
            : QByteArray());
    appendJsonField(out, "attributes", file.attributeText.toUtf8());
    if (outcome) {
        appendJsonField(out, "outcome", outcome->outcome.toUtf8());
        // The reason can contain a path, so it goes through native bytes and back to become the
        // valid UTF-8 that appendJsonString expects.
        if (!outcome->reason.isEmpty())
            appendJsonField(out, "reason",
                            QString::fromUtf8(toNativePath(outcome->reason)).toUtf8());
    }
    out += "}\n";
}

void appendLine(QByteArray& out, const ResultRow& file) {
    // A name's own bytes, valid UTF-8 or not, blanks at either end included,
    // so that the file can be found.
    out += terminalField(file.name);
    out += '\t';
    out += QByteArray::number(file.sizeBytes);
    out += '\t';
    out += QByteArray::number(file.allocatedBytes);
    out += '\t';
    out += terminalField(file.location);
    out += '\t';
    // The date and time in forms that sort as text.
    out += file.date.toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    out += '\t';
    out += file.time.toString(QStringLiteral("HH:mm:ss")).toUtf8();
    out += '\t';
    out += file.attributeText.toUtf8();
    out += '\n';
}

}  // namespace

void FileOutput::add(const ResultRow& file, const FileOutcome* outcome) {
    // Lines and Null have no place for an outcome, so a file that was kept or already gone would
    // look removed there.
    if (outcome && !outcome->removed && form_ != OutputForm::Json)
        return;
    switch (form_) {
        case OutputForm::Lines:
            appendLine(pending_, file);
            break;
        case OutputForm::Null:
            pending_ += toNativePath(file.path());
            pending_ += '\0';
            break;
        case OutputForm::Json:
            appendJson(pending_, file, outcome);
            break;
    }
    // Keeps memory bounded on long lists: pending_ holds little more than one block.
    if (pending_.size() >= FlushAt)
        write();
}

// After the first failure nothing more is written, so the output ends there instead of going on
// with a gap. The buffer is emptied regardless, or it would keep growing.
void FileOutput::write() {
    if (error_ == 0 && std::fwrite(pending_.constData(), 1, size_t(pending_.size()), stdout) !=
                           size_t(pending_.size()))
        error_ = errno;
    pending_.clear();
}

bool FileOutput::flush() {
    write();
    if (error_ == 0 && std::fflush(stdout) != 0)
        error_ = errno;
    // The failure may date from an earlier write, with other calls since; errno is set again so
    // that the caller sees the original reason.
    errno = error_;
    return error_ == 0;
}

}  // namespace mv
