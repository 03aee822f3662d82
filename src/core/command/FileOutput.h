#pragma once

#include <QByteArray>
#include <QString>

#include "core/command/CommandOptions.h"

namespace mv {

struct ResultRow;

// What a removal did with one file, for the JSON form: "deleted", "trashed",
// "gone" (gone before its turn) or "kept", with the reason for "kept".
struct FileOutcome {
    QString outcome;
    QString reason;
    bool removed = true;  // by this run
};

// Writes files to standard output in one of the three forms:
//  - Lines: name, size, allocated bytes, location, date (yyyy-MM-dd), time
//    (HH:mm:ss), attributes, tab-separated; name and location escape "\", tab,
//    newline and carriage return as "\\", "\t", "\n", "\r" and every other
//    control character as "\xHH" (C0, DEL) or "\uHHHH" (C1). Bytes that are
//    not UTF-8 are written as they are.
//  - Null: the full path as its bytes, ended by a NUL.
//  - Json: one object per line: "name", "directory", "path", "size",
//    "allocated", "modified" (ISO 8601 with the offset from UTC),
//    "attributes", and for a removal "outcome" and, when kept, "reason". A
//    name, directory or path that is not valid UTF-8 is given with U+FFFD in
//    place of each bad byte, and its bytes whole in "name_base64",
//    "directory_base64" or "path_base64".
class FileOutput {
  public:
    explicit FileOutput(OutputForm form) : form_(form) {}
    // A file listed, or handled by a removal as outcome says: one that the
    // removal did not remove is written in the JSON form only.
    void add(const ResultRow& file, const FileOutcome* outcome = nullptr);
    // Writes what was added. False, with the reason in errno, when the output
    // could not be written whole (a full disk, a closed pipe).
    bool flush();

  private:
    void write();

    OutputForm form_;
    QByteArray pending_;
    int error_ = 0;  // the first write that failed, as errno told it
};

}  // namespace mv
