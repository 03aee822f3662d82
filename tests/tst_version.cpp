// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "core/assist/Version.h"

using namespace mv;

namespace {

// Checks the texts that Version forms from a Windows version record. RecordFields holds the values
// of one record, and fileWithRecord wraps them in the bytes of a file, which readFrom takes
// directly while GetVerInfo finds a file by directory and name. One test reads the built program
// instead, and others look at what a Version keeps or drops when it is used for several reads.
struct RecordFields {
    // Each word holds two version numbers: 0x0002 is 2 and 0x0032 is 50, so with a zero low word
    // the text is 2.50.0.0.
    quint32 fileVersionMS = 0x00020032;
    quint32 fileVersionLS = 0;
    quint32 productVersionMS = 0x00020032;
    quint32 productVersionLS = 0;
    quint32 flagsMask = 0x3F;
    quint32 flags = 0;
    // The default system and type read as NT-Win32 and App; a row names only the fields it
    // changes.
    quint32 os = 0x00040004;
    quint32 type = 1;
    quint32 subtype = 0;
};

// The record is little-endian on every host. The length is passed on because a zero byte would end
// a C string.
void appendLE16(QByteArray& bytes, quint16 value) {
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

void appendLE32(QByteArray& bytes, quint32 value) {
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

// A file's bytes with a version block, laid out as a Windows version resource
// holds it, after `lead` bytes of other content.
QByteArray fileWithRecord(const RecordFields& f, int lead = 64, quint32 signature = 0xFEEF04BD) {
    // The lead keeps the block away from the start of the file, so a reader has to search for it.
    QByteArray bytes(lead, 'x');
    // The length of the whole block: 6 bytes of header, 30 for the 15 letters of the key, 2 for
    // its end, 2 of padding and 52 of record make 92.
    appendLE16(bytes, 92);
    // The length of the record alone, 13 words of 4 bytes.
    appendLE16(bytes, 52);
    appendLE16(bytes, 0);
    // The key is stored as 16-bit characters; the view leaves out the literal's closing zero,
    // which is added below.
    for (char c : QByteArrayView("VS_VERSION_INFO"))
        appendLE16(bytes, quint16(c));
    appendLE16(bytes, 0);
    // Brings the record to offset 40 of the block, a multiple of four.
    appendLE16(bytes, 0);  // padding to the record
    // The order is the layout of the record. The signature can be replaced to make a block that
    // must be refused.
    for (quint32 word : {signature, quint32(0x00010000), f.fileVersionMS, f.fileVersionLS,
                         f.productVersionMS, f.productVersionLS, f.flagsMask, f.flags, f.os, f.type,
                         f.subtype, quint32(0), quint32(0)})
        appendLE32(bytes, word);
    // Bytes after the block, so the record does not end with the file.
    return bytes + QByteArray(16, 'y');
}

}  // namespace

class VersionTest : public QObject {
    Q_OBJECT

  private slots:
    void theBuiltProgramCarriesItsVersion() {
        // The environment must name the built program; when the variable is unset the path is
        // empty and the next check fails.
        const QFileInfo program(qEnvironmentVariable("MORVANTIS_EXE"));
        QVERIFY2(program.exists(), qPrintable(program.filePath()));
        Version version;
        // One trailing separator of the directory is dropped.
        version.GetVerInfo(program.absolutePath() + QLatin1Char('/'), program.fileName());
        QCOMPARE(version.FileVersion(), QStringLiteral("2.50.0.0"));
        QCOMPARE(version.ProductVersion(), QStringLiteral("2.50.0.0"));
        QCOMPARE(version.FileType(), QStringLiteral("App"));
        QCOMPARE(version.FileSubType(), QString());
        QCOMPARE(version.FileFlags(), QString());
        QCOMPARE(version.FileOS(), QStringLiteral("Unknown"));
        // Every program of the build carries it, this test too.
        QCOMPARE(runningProgramVersion(), QStringLiteral("2.50.0.0"));
    }

    void aFileWithoutRecordGivesSixEmptyTexts() {
        QTemporaryDir dir;
        QFile plain(dir.filePath(QStringLiteral("plain.bin")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        // The key alone, or a block whose record lacks the signature, is no record.
        plain.write(QByteArray(100, 'a') + fileWithRecord({}, 3, 0x12345678));
        plain.close();
        QFile empty(dir.filePath(QStringLiteral("empty.bin")));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();

        for (const char* name : {"plain.bin", "empty.bin", "missing.bin"}) {
            Version version;
            // A good record is read first, type 4 with subtype 3, so the object holds texts that
            // the failed read has to clear.
            version.readFrom(fileWithRecord({0, 0, 0, 0, 0, 0, 0, 4, 3}));
            // The directory comes without a trailing separator here, the other form GetVerInfo
            // takes.
            version.GetVerInfo(dir.path(), QLatin1String(name));
            for (const QString& text :
                 {version.FileVersion(), version.ProductVersion(), version.FileFlags(),
                  version.FileOS(), version.FileType(), version.FileSubType()})
                QVERIFY2(text.isEmpty(), name);
        }
    }

    void textsFormedFromTheRecord_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("fileVersion");
        QTest::addColumn<QString>("productVersion");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("os");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("subtype");

        auto row = [](const char* name, RecordFields f, const char* fileVersion,
                      const char* productVersion, const char* flags, const char* os,
                      const char* type, const char* subtype) {
            QTest::newRow(name) << fileWithRecord(f) << QString::fromLatin1(fileVersion)
                                << QString::fromLatin1(productVersion) << QString::fromLatin1(flags)
                                << QString::fromLatin1(os) << QString::fromLatin1(type)
                                << QString::fromLatin1(subtype);
        };
        row("app on NT", {}, "2.50.0.0", "2.50.0.0", "", "NT-Win32", "App", "");
        // 0xFFFF8000 splits into 0xFFFF, which is -1, and 0x8000, which is -32768; likewise
        // 0x0000FFFE gives 0 and -2.
        row("halves are signed 16-bit", {0xFFFF8000, 0x00010002, 0x7FFF0000, 0x0000FFFE},
            "-1.-32768.1.2", "32767.0.0.-2", "", "NT-Win32", "App", "");
        // A blank follows each word, the last one included.
        row("every flag in order", {.flags = 0x3F}, "2.50.0.0", "2.50.0.0",
            "Debug PreRel Patched Private Info Special ", "NT-Win32", "App", "");
        // 0x0A is 2 + 8, PreRel and Private; both show although the mask is zero.
        row("flags not masked", {.flagsMask = 0, .flags = 0x0A}, "2.50.0.0", "2.50.0.0",
            "PreRel Private ", "NT-Win32", "App", "");
        row("DOS-Win16", {.os = 0x00010001, .type = 2}, "2.50.0.0", "2.50.0.0", "", "DOS-Win16",
            "DLL", "");
        row("DOS-Win32", {.os = 0x00010004, .type = 5}, "2.50.0.0", "2.50.0.0", "", "DOS-Win32",
            "VxD", "");
        row("OS/2 16", {.os = 0x00020002, .type = 7}, "2.50.0.0", "2.50.0.0", "", "OS/2-16 PM-16",
            "Lib", "");
        // Type 6 has no text of its own and reads as Unknown.
        row("OS/2 32", {.os = 0x00030003, .type = 6}, "2.50.0.0", "2.50.0.0", "", "OS/2-32 PM-32",
            "Unknown", "");
        // The whole word decides: the upper half is that of NT-Win32, but without the lower 4 it
        // is Unknown.
        row("other OS", {.os = 0x00040000}, "2.50.0.0", "2.50.0.0", "", "Unknown", "App", "");
        row("display driver", {.type = 3, .subtype = 4}, "2.50.0.0", "2.50.0.0", "", "NT-Win32",
            "Driver", "Display drv");
        // Subtype 0 reads as Unknown for a driver, where an App has an empty text.
        row("driver of unknown kind", {.type = 3, .subtype = 0}, "2.50.0.0", "2.50.0.0", "",
            "NT-Win32", "Driver", "Unknown");
        row("comm driver", {.type = 3, .subtype = 10}, "2.50.0.0", "2.50.0.0", "", "NT-Win32",
            "Driver", "Comm drv");
        row("TrueType font", {.type = 4, .subtype = 3}, "2.50.0.0", "2.50.0.0", "", "NT-Win32",
            "Font", "TrueType Font");
        row("raster font", {.type = 4, .subtype = 1}, "2.50.0.0", "2.50.0.0", "", "NT-Win32",
            "Font", "Raster Font");
    }

    void textsFormedFromTheRecord() {
        QFETCH(QByteArray, file);
        Version version;
        version.readFrom(file);
        // QTEST compares with the column of that name in the current row.
        QTEST(version.FileVersion(), "fileVersion");
        QTEST(version.ProductVersion(), "productVersion");
        QTEST(version.FileFlags(), "flags");
        QTEST(version.FileOS(), "os");
        QTEST(version.FileType(), "type");
        QTEST(version.FileSubType(), "subtype");
    }

    // The reads share one object and their order matters. Subtype 2 of a font sets the text; an
    // App does not touch it, nor does font subtype 9, which has no text. Only a file without a
    // record clears it, as the test of the six empty texts shows.
    void theSubtypeKeepsItsTextForOtherTypes() {
        Version version;
        version.readFrom(fileWithRecord({.type = 4, .subtype = 2}));
        QCOMPARE(version.FileSubType(), QStringLiteral("Vector Font"));
        version.readFrom(fileWithRecord({.type = 1, .subtype = 3}));
        QCOMPARE(version.FileType(), QStringLiteral("App"));
        QCOMPARE(version.FileSubType(), QStringLiteral("Vector Font"));
        version.readFrom(fileWithRecord({.type = 4, .subtype = 9}));
        QCOMPARE(version.FileSubType(), QStringLiteral("Vector Font"));
    }
};

QTEST_GUILESS_MAIN(VersionTest)
#include "tst_version.moc"
