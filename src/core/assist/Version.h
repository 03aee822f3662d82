// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace mv {

// The version texts of a program file, read from the fixed-file-info record
// of its version block (the 52-byte layout a Windows version resource holds,
// signature 0xFEEF04BD). The record is found by reading the file's bytes, so
// the same reader serves our own executables and Windows executables alike.
class Version {
  public:
    // Reads the record of Directory/FileName (one trailing separator of
    // Directory is dropped) and forms the six texts. A file that cannot be
    // read or holds no record leaves all six empty.
    void GetVerInfo(const QString& Directory, const QString& FileName);

    // Forms the six texts from the bytes of a file, as GetVerInfo does.
    void readFrom(QByteArrayView fileBytes);

    QString FileVersion() const { return fileVersion_; }
    QString ProductVersion() const { return productVersion_; }
    QString FileFlags() const { return fileFlags_; }
    QString FileOS() const { return fileOS_; }
    QString FileType() const { return fileType_; }
    // Formed only for drivers and fonts; for any other type it keeps the
    // value of the previous read.
    QString FileSubType() const { return fileSubType_; }

    // The offset of the record inside a file's bytes, or -1.
    static qsizetype findRecord(QByteArrayView fileBytes);

  private:
    void clear();

    QString fileVersion_;
    QString productVersion_;
    QString fileFlags_;
    QString fileOS_;
    QString fileType_;
    QString fileSubType_;
};

// The version of the running program, "2.50.0.0" from its own record; empty
// when the executable holds none.
QString runningProgramVersion();

}  // namespace mv
