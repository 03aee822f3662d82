#include "core/command/FileOutput.h"

#include <QDateTime>
#include <QUtf8StringView>
#include <cerrno>
#include <cstdio>

#include "core/log/LogLine.h"
#include "core/platform/NativePath.h"
#include "core/results/FileEntry.h"
#include "core/results/ResultTable.h"

namespace mv {

namespace {

// Output goes out in blocks of this size.
constexpr qsizetype FlushAt = 64 * 1024;

// The moment of a 13-digit key (year, day of the year, hour, minute, second),
// in local time; invalid for any other text.
QDateTime dateTimeOfKey(const QString& key) {
    if (key.size() != 13)
        return {};
    const QDate date = QDate(key.left(4).toInt(), 1, 1).addDays(key.mid(4, 3).toInt() - 1);
    return QDateTime(date,
                     QTime(key.mid(7, 2).toInt(), key.mid(9, 2).toInt(), key.mid(11, 2).toInt()));
}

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

void appendJsonField(QByteArray& out, const char* key, const QByteArray& utf8) {
    out += ",\"";
    out += key;
    out += "\":";
    appendJsonString(out, utf8);
}

void appendJson(QByteArray& out, const ListedFile& file, const FileOutcome* outcome) {
    out += '{';
    appendJsonName(out, "name", file.name);
    out += ',';
    appendJsonName(out, "directory", file.location);
    out += ',';
    appendJsonName(out, "path", listedPath(file.location, file.name));
    out += ",\"size\":" + QByteArray::number(file.size);
    out += ",\"allocated\":" + QByteArray::number(file.allocated);
    const QDateTime modified = dateTimeOfKey(file.dateKey);
    appendJsonField(
        out, "modified",
        modified.isValid()
            ? modified.toOffsetFromUtc(modified.offsetFromUtc()).toString(Qt::ISODate).toUtf8()
            : QByteArray());
    appendJsonField(out, "attributes", file.attributes.toUtf8());
    if (outcome) {
        appendJsonField(out, "outcome", outcome->outcome.toUtf8());
        if (!outcome->reason.isEmpty())
            appendJsonField(out, "reason",
                            QString::fromUtf8(toNativePath(outcome->reason)).toUtf8());
    }
    out += "}\n";
}

void appendLine(QByteArray& out, const ListedFile& file) {
    // A name's own bytes, valid UTF-8 or not, blanks at either end included,
    // so that the file can be found.
    out += terminalField(file.name);
    out += '\t';
    out += QByteArray::number(file.size);
    out += '\t';
    out += QByteArray::number(file.allocated);
    out += '\t';
    out += terminalField(file.location);
    out += '\t';
    const QDateTime modified = dateTimeOfKey(file.dateKey);
    // The time from the key's own digits: a local time that a clock change
    // skips would be moved by QDateTime.
    if (modified.isValid())
        out += modified.date().toString(QStringLiteral("yyyy-MM-dd")).toUtf8() + '\t' +
               file.dateKey.mid(7, 2).toUtf8() + ':' + file.dateKey.mid(9, 2).toUtf8() + ':' +
               file.dateKey.mid(11, 2).toUtf8();
    else
        out += '\t';
    out += '\t';
    out += file.attributes.toUtf8();
    out += '\n';
}

}  // namespace

ListedFile listedFileOf(const ResultTable& table, int p) {
    ListedFile file;
    file.name = table.listedText(p, CellArray::FileName);
    file.location = table.listedText(p, CellArray::Location);
    file.size = table.numericKey(p, CellArray::FileSize);
    file.allocated = table.numericKey(p, CellArray::Allocated);
    file.dateKey = table.tag(p, CellArray::Date);
    file.attributes = table.plainText(p, CellArray::Attribute);
    return file;
}

void FileOutput::add(const ListedFile& file, const FileOutcome* outcome) {
    if (outcome && !outcome->removed && form_ != OutputForm::Json)
        return;
    switch (form_) {
        case OutputForm::Lines:
            appendLine(pending_, file);
            break;
        case OutputForm::Null:
            pending_ += toNativePath(listedPath(file.location, file.name));
            pending_ += '\0';
            break;
        case OutputForm::Json:
            appendJson(pending_, file, outcome);
            break;
    }
    if (pending_.size() >= FlushAt)
        write();
}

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
    errno = error_;
    return error_ == 0;
}

}  // namespace mv
