// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/assist/Version.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace mv {

namespace {

// A version block begins with its length, the length of its value and its
// type (16 bits each), then the key "VS_VERSION_INFO" in UTF-16; the value,
// the fixed-file-info record, follows on the next 32-bit boundary.
constexpr qsizetype kKeyOffset = 6;
// The 15 characters of the key and its terminator, 16 UTF-16 units of 2 bytes.
constexpr qsizetype kKeyBytes = 32;
constexpr qsizetype kRecordBytes = 52;
constexpr quint32 kSignature = 0xFEEF04BD;

// The 32-bit words of the record in their stored order: a field's value times 4 is its byte
// offset, so FileVersionMS lies at 8. Reordering or inserting an entry would shift what readFrom
// reads. The record's last two words, the date, have no entry.
enum Field {
    Signature,
    StrucVersion,
    FileVersionMS,
    FileVersionLS,
    ProductVersionMS,
    ProductVersionLS,
    FileFlagsMask,
    FileFlagsWord,
    FileOSWord,
    FileTypeWord,
    FileSubtypeWord
};

// Builds the key's bytes once, a zero after each character for little-endian UTF-16 and two more
// for the terminator. The array is static because the returned view does not own its bytes.
QByteArrayView versionKey() {
    static const QByteArray key = [] {
        QByteArray bytes;
        for (char c : QByteArrayView("VS_VERSION_INFO"))
            bytes.append(c).append('\0');
        return bytes.append(2, '\0');
    }();
    return key;
}

// Neither this nor word32 checks the range; findRecord makes sure that the bytes exist before they
// are read. The offset need not be aligned.
quint16 word16(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

quint32 word32(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

// The two signed 16-bit halves of a 32-bit version number, "high.low".
QString halves(quint32 number) {
    // 0x00020032 gives "2.50": the high half is 2, the low half 0x32 is 50. A half of 0x8000 or
    // more comes out negative, so 0xFFFF reads "-1".
    return QString::number(qint16(number >> 16)) + QLatin1Char('.') +
           QString::number(qint16(number & 0xFFFF));
}

// Bit n selects names[n], and each name carries its own trailing blank: 0x09 gives "Debug Private
// ". Bits above the sixth are ignored.
QString flagsText(quint32 flags) {
    static const char* const names[] = {"Debug ",   "PreRel ", "Patched ",
                                        "Private ", "Info ",   "Special "};
    QString text;
    for (int bit = 0; bit < 6; ++bit)
        if (flags & (1u << bit))
            text += QLatin1String(names[bit]);
    return text;
}

// The whole value has to match, system in the high half and its window layer in the low one:
// 0x00040004 is "NT-Win32", while 0x00040000 alone is "Unknown".
QString osText(quint32 os) {
    switch (os) {
        case 0x00010001:
            return QStringLiteral("DOS-Win16");
        case 0x00010004:
            return QStringLiteral("DOS-Win32");
        case 0x00020002:
            return QStringLiteral("OS/2-16 PM-16");
        case 0x00030003:
            return QStringLiteral("OS/2-32 PM-32");
        case 0x00040004:
            return QStringLiteral("NT-Win32");
        default:
            return QStringLiteral("Unknown");
    }
}

QString typeText(quint32 type) {
    switch (type) {
        case 1:
            return QStringLiteral("App");
        case 2:
            return QStringLiteral("DLL");
        case 3:
            return QStringLiteral("Driver");
        case 4:
            return QStringLiteral("Font");
        case 5:
            return QStringLiteral("VxD");
        case 7:
            return QStringLiteral("Lib");
        default:
            return QStringLiteral("Unknown");
    }
}

// The subtype's text for drivers and fonts; empty where the record's subtype
// has none.
QString subtypeText(quint32 type, quint32 subtype) {
    static const char* const drivers[] = {
        "Unknown",     "Printer drv", "Keyboard drv", "Language drv", "Display drv", "Mouse drv",
        "Network drv", "System drv",  "Installable",  "Sound drv",    "Comm drv"};
    static const char* const fonts[] = {"Raster Font", "Vector Font", "TrueType Font"};
    // Driver subtypes count from 0 and index the table directly; font subtypes count from 1, so 3
    // picks fonts[2], "TrueType Font". The bounds keep a number taken from a file inside the
    // tables.
    if (type == 3 && subtype <= 10)
        return QLatin1String(drivers[subtype]);
    if (type == 4 && subtype >= 1 && subtype <= 3)
        return QLatin1String(fonts[subtype - 1]);
    return QString();
}

}  // namespace

// Looks for the key rather than walking the file's structure, then checks each hit, since the same
// text can occur where no version block is, for example as a constant in a program that reads such
// blocks.
qsizetype Version::findRecord(QByteArrayView fileBytes) {
    const QByteArrayView key = versionKey();
    for (qsizetype at = fileBytes.indexOf(key); at >= 0; at = fileBytes.indexOf(key, at + 1)) {
        // The three 16-bit header words must fit before the key, or the read at at - 4 would start
        // outside the file.
        if (at < kKeyOffset)
            continue;
        // Rounds the end of the key up to a multiple of 4, counted from the start of the file: for
        // a block at offset 0 the key is at 6 and ends at 38, so the record is at 40.
        const qsizetype record = (at + kKeyBytes + 3) & ~qsizetype(3);
        // Later hits lie further on and would have even less room, so the search can end here.
        if (record + kRecordBytes > fileBytes.size())
            break;
        // The word 4 bytes before the key is the length of the value. Together with the signature
        // it tells a real block from a chance match.
        if (word16(fileBytes, at - 4) == kRecordBytes && word32(fileBytes, record) == kSignature)
            return record;
    }
    return -1;
}

void Version::clear() {
    fileVersion_.clear();
    productVersion_.clear();
    fileFlags_.clear();
    fileOS_.clear();
    fileType_.clear();
    fileSubType_.clear();
}

void Version::readFrom(QByteArrayView fileBytes) {
    const qsizetype record = findRecord(fileBytes);
    if (record < 0) {
        clear();
        return;
    }
    auto field = [&](Field f) { return word32(fileBytes, record + 4 * f); };
    fileVersion_ = halves(field(FileVersionMS)) + QLatin1Char('.') + halves(field(FileVersionLS));
    productVersion_ =
        halves(field(ProductVersionMS)) + QLatin1Char('.') + halves(field(ProductVersionLS));
    // Every flag set counts, whatever the mask says.
    fileFlags_ = flagsText(field(FileFlagsWord));
    fileOS_ = osText(field(FileOSWord));
    fileType_ = typeText(field(FileTypeWord));
    const QString subtype = subtypeText(field(FileTypeWord), field(FileSubtypeWord));
    if (!subtype.isEmpty())
        fileSubType_ = subtype;
}

void Version::GetVerInfo(const QString& Directory, const QString& FileName) {
    QString directory = Directory;
    if (directory.endsWith(QLatin1Char('/')) || directory.endsWith(QLatin1Char('\\')))
        directory.chop(1);
    QFile file(directory + QLatin1Char('/') + FileName);
    // An empty file holds no record, and a mapping of zero bytes could not be made.
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0) {
        clear();
        return;
    }
    // Mapping lets the search touch a large executable without copying it to memory first. The
    // texts formed are strings of their own, so nothing refers to the mapping once file is closed.
    // Where mapping fails, the whole file is read instead.
    if (const uchar* mapped = file.map(0, file.size())) {
        readFrom(QByteArrayView(mapped, file.size()));
        return;
    }
    readFrom(file.readAll());
}

QString runningProgramVersion() {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    Version version;
    version.GetVerInfo(program.absolutePath(), program.fileName());
    return version.FileVersion();
}

}  // namespace mv
