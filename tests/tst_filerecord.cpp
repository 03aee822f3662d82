// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include "core/scan/FileRecord.h"
#include "support/FakePlatform.h"

using namespace mv;

// Checks how a file's size, date and attributes become the texts and sort keys of a list entry.
// The small conversions are tested first, each from a table of rows, and then ParseFileInfo, which
// combines them into one FileEntry. A fake platform stands behind the later tests to show whether
// an error box came up and to supply volumes and their cluster sizes. Number and date texts follow
// the default locale, which is shared by all the tests and must be US English when each of them
// starts.
class FileRecordTest : public QObject {
    Q_OBJECT

  private slots:
    // Fixes grouping, date and time formats, so that the expected texts do not depend on the
    // machine's own settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Sizes are rounded up to whole kilobytes: 1,025 bytes are 1 KB and one byte over, hence 2,
    // while 0 stays 0. Thousands are grouped.
    void kbText_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0";
        QTest::newRow("one byte") << qint64(1) << "1";
        QTest::newRow("exactly 1 KB") << qint64(1024) << "1";
        QTest::newRow("one byte over") << qint64(1025) << "2";
        QTest::newRow("grouped") << qint64(1536000) << "1,500";
        QTest::newRow("largest 32-bit") << qint64(2147483647) << "2,097,152";
        // Single precision would read 16,777,217 as 16,777,216, exactly 16,384 KB.
        QTest::newRow("beyond single precision") << qint64(16777217) << "16,385";
        // The qint64 at the front makes the whole product 64 bits wide; 3 * 1024 * 1024 * 1024
        // does not fit in an int.
        QTest::newRow("3 GiB") << qint64(3) * 1024 * 1024 * 1024 << "3,145,728";
        // 5 TiB are 5,368,709,120 KB, and the one extra byte starts another.
        QTest::newRow("5 TiB plus one") << (qint64(5) << 40) + 1 << "5,368,709,121";
    }
    void kbText() {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(KBText(bytes), text);
    }

    void kbTextUsesTheLocaleSeparatorInThousands() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(KBText(1536000), QStringLiteral("1.500"));
        // A locale that groups otherwise still shows thousands: "#,##0".
        QLocale::setDefault(QLocale(QLocale::English, QLocale::India));
        // India's own grouping would give 1,23,45,678; the expected text keeps groups of three
        // with that locale's comma.
        QCOMPARE(KBText(qint64(12345678) * 1024), QStringLiteral("12,345,678"));
        // Puts back what initTestCase() set, since that runs once for the class and later tests
        // expect US texts.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // A file takes up whole clusters, and an empty one still counts as one. For 5,000 bytes on
    // 4,096 the result is two clusters, 8,192.
    void allocatedSize_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("cluster");
        QTest::addColumn<qint64>("allocated");
        QTest::newRow("empty file takes one cluster")
            << qint64(0) << qint64(32768) << qint64(32768);
        QTest::newRow("one byte") << qint64(1) << qint64(4096) << qint64(4096);
        QTest::newRow("exact cluster") << qint64(4096) << qint64(4096) << qint64(4096);
        QTest::newRow("one over") << qint64(4097) << qint64(4096) << qint64(8192);
        QTest::newRow("1025 on 2048") << qint64(1025) << qint64(2048) << qint64(2048);
        QTest::newRow("5000 on 4096") << qint64(5000) << qint64(4096) << qint64(8192);
        // 2^31 is a multiple of 4,096, so the one byte above it adds a full cluster. The sum must
        // not pass through 32 bits.
        QTest::newRow("over 2 GiB")
            << (qint64(1) << 31) + 1 << qint64(4096) << (qint64(1) << 31) + 4096;
        // Without a usable cluster size the plain file size is returned. GetDrivesAllocUnit gives
        // the same -1 for a volume that is gone.
        QTest::newRow("no cluster size") << qint64(5000) << qint64(-1) << qint64(5000);
    }
    void allocatedSize() {
        QFETCH(qint64, size);
        QFETCH(qint64, cluster);
        QFETCH(qint64, allocated);
        QCOMPARE(AllocatedSize(size, cluster), allocated);
    }

    // The key is the year, the day of the year in three digits and the time in six. 29 July 1997
    // is day 181 + 29 = 210, and 13:05:09 follows as 130509. Days count from 1, so New Year's Day
    // is 001 and a leap year ends at 366.
    void dateKey_data() {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("key");
        QTest::newRow("29 July 1997")
            << QDateTime(QDate(1997, 7, 29), QTime(13, 5, 9)) << "1997210130509";
        QTest::newRow("first second of 1998")
            << QDateTime(QDate(1998, 1, 1), QTime(0, 0)) << "1998001000000";
        QTest::newRow("last second of 1997")
            << QDateTime(QDate(1997, 12, 31), QTime(23, 59, 59)) << "1997365235959";
        QTest::newRow("leap year's last day")
            << QDateTime(QDate(1996, 12, 31), QTime(8, 0)) << "1996366080000";
    }
    void dateKey() {
        QFETCH(QDateTime, moment);
        QFETCH(QString, key);
        QCOMPARE(DateKey(moment), key);
    }

    void dateKeysOrderAsNumbersByTime() {
        // The moments stand in rising order and sit close to the places where a key could go
        // wrong: year ends, a leap year's day 366, one second past midnight and the first of a
        // month.
        const QList<QDateTime> moments{
            QDateTime(QDate(1996, 12, 31), QTime(23, 59, 59)),
            QDateTime(QDate(1997, 1, 1), QTime(0, 0, 0)),
            QDateTime(QDate(1997, 1, 1), QTime(0, 0, 1)),
            QDateTime(QDate(1997, 2, 1), QTime(0, 0, 0)),
            QDateTime(QDate(1997, 12, 31), QTime(23, 59, 59)),
            QDateTime(QDate(1998, 1, 1), QTime(0, 0, 0)),
        };
        for (qsizetype i = 1; i < moments.size(); ++i) {
            const QString earlier = DateKey(moments[i - 1]);
            const QString later = DateKey(moments[i]);
            // A fixed width of 13 digits lets text order and number order agree; the value needs
            // 64 bits.
            QCOMPARE(later.size(), 13);
            // For the first pair this compares 1996366235959 with 1997001000000: the year comes
            // first and outweighs the higher day number.
            QVERIFY2(earlier.toLongLong() < later.toLongLong(), qPrintable(earlier + " " + later));
        }
    }

    // Every name but Archive brings its own backslash, and Archive comes last. That is why "Read
    // Only\" keeps a trailing backslash when no archive bit follows.
    void attributeText_data() {
        QTest::addColumn<int>("bits");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "";
        QTest::newRow("archive only") << int(Attr::Archive) << "Archive";
        QTest::newRow("read-only archive")
            << (Attr::ReadOnly | Attr::Archive) << "Read Only\\Archive";
        QTest::newRow("read-only only") << int(Attr::ReadOnly) << "Read Only\\";
        QTest::newRow("hidden and system") << (Attr::Hidden | Attr::System) << "Hidden\\System\\";
        QTest::newRow("all five") << (Attr::ReadOnly | Attr::Hidden | Attr::System |
                                      Attr::Directory | Attr::Archive)
                                  << "Read Only\\Hidden\\System\\Directory\\Archive";
        // These two bits belong to none of the five names, so the text stays empty.
        QTest::newRow("other bits ignored") << 128 + 8 << "";
    }
    void attributeText() {
        QFETCH(int, bits);
        QFETCH(QString, text);
        // The column is an int because joining flags with | yields one; the function takes a
        // single byte.
        QCOMPARE(ParseAttributes(static_cast<quint8>(bits)), text);
    }

    void parseFileInfoFillsEveryField() {
        test::FakePlatform p;
        FileStat stat;
        stat.size = 5000;
        stat.setLastWrite(QDateTime(QDate(1997, 7, 29), QTime(13, 5, 9)));
        stat.attributes = Attr::ReadOnly | Attr::Archive;
        const FileEntry e =
            ParseFileInfo(QStringLiteral("/data/old/"), QStringLiteral("a.tmp"), stat, 4096);
        QCOMPARE(e.Name, QStringLiteral("a.tmp"));
        QCOMPARE(e.SizeBytes, qint64(5000));
        // 5,000 bytes are 4.88 KB, rounded up to 5. The two blanks after the unit are part of the
        // text.
        QCOMPARE(e.SizeText, QStringLiteral("5 KB  "));
        QCOMPARE(e.AllocatedBytes, qint64(8192));
        QCOMPARE(e.AllocatedText, QStringLiteral("8 KB  "));
        // The slash at the end of the directory is dropped. The root in the next test keeps its
        // slash, as nothing would be left without it.
        QCOMPARE(e.Location, QStringLiteral("/data/old"));
        QCOMPARE(e.DateText, QStringLiteral("7/29/97"));
        QCOMPARE(e.DateKey, QStringLiteral("1997210130509"));
        QCOMPARE(e.TimeText, QStringLiteral("1:05:09 PM"));
        QCOMPARE(e.AttributeText, QStringLiteral("Read Only\\Archive"));
        // A readable file must pass without an error box.
        QVERIFY(p.messages->shown.isEmpty());
    }

    void parseFileInfoOfAnEmptyFileAtTheRoot() {
        test::FakePlatform p;
        FileStat stat;
        stat.setLastWrite(QDateTime(QDate(1998, 1, 1), QTime(0, 0)));
        // The size is left at its default here, so this entry shows 0 KB in use next to a full
        // cluster of 32 KB allocated.
        const FileEntry e = ParseFileInfo(QStringLiteral("/"), QStringLiteral("x"), stat, 32768);
        QCOMPARE(e.Location, QStringLiteral("/"));
        QCOMPARE(e.SizeText, QStringLiteral("0 KB  "));
        QCOMPARE(e.AllocatedBytes, qint64(32768));
        QCOMPARE(e.AllocatedText, QStringLiteral("32 KB  "));
        // Midnight reads as 12 in the twelve-hour format.
        QCOMPARE(e.TimeText, QStringLiteral("12:00:00 AM"));
    }

    void parseFileInfoOfARealFileOver2GiB() {
        test::FakePlatform p;
        QTemporaryDir dir;
        QFile big(dir.filePath(QStringLiteral("big.iso")));
        QVERIFY(big.open(QIODevice::WriteOnly));
        const qint64 size = qint64(3) * 1024 * 1024 * 1024 + 1;  // sparse, takes no space
        QVERIFY(big.resize(size));
        // Closed before its size is read from disk below.
        big.close();
        const FileEntry e = ParseFileInfo(dir.path(), QStringLiteral("big.iso"),
                                          platform().files().stat(big.fileName()), 4096);
        QCOMPARE(e.SizeBytes, size);
        QCOMPARE(e.SizeText, QStringLiteral("3,145,729 KB  "));
        // 3 GiB divide evenly by 4,096, so the last byte alone takes one more cluster.
        QCOMPARE(e.AllocatedBytes, size - 1 + 4096);
        QCOMPARE(e.Location, dir.path());
        // The file was written just now, so its date is not known in advance and only the length
        // of the key can be checked.
        QCOMPARE(e.DateKey.size(), 13);
    }

    void parseFileInfoReportsAVanishedFileAndKeepsNameAndPlace() {
        test::FakePlatform p;
        // The third argument carries either a file's data or the failure to get it. On failure the
        // error is reported, and the entry keeps what the caller passed in: name and location.
        const FileEntry e = ParseFileInfo(QStringLiteral("/data"), QStringLiteral("gone.tmp"),
                                          Failure::of(Err::FileNotFound), 4096);
        QCOMPARE(p.messages->shown.size(), 1);
        QVERIFY(p.messages->shown.first().text.startsWith(
            QStringLiteral("Unexpected error # 53 occurred.")));
        QCOMPARE(e.Name, QStringLiteral("gone.tmp"));
        QCOMPARE(e.Location, QStringLiteral("/data"));
        QCOMPARE(e.SizeBytes, qint64(0));
        // Zero, unlike the empty file above, which takes a cluster: nothing is known about this
        // one. Its size text is still filled, but the date key stays empty.
        QCOMPARE(e.AllocatedBytes, qint64(0));
        QCOMPARE(e.SizeText, QStringLiteral("0 KB  "));
        QVERIFY(e.DateKey.isEmpty());
    }

    void allocationUnitOfTheVolumeThatHoldsThePath() {
        test::FakePlatform p;
        p.volumes->list << Volume{QStringLiteral("/media/usb"), DriveType::Removable};
        p.volumes->units[QStringLiteral("/media/usb")] = 32768;
        QCOMPARE(GetDrivesAllocUnit(QStringLiteral("/media/usb")), qint64(32768));
        // A folder below a mount point gets that volume's cluster size; /home lies outside it and
        // gets 4,096.
        QCOMPARE(GetDrivesAllocUnit(QStringLiteral("/media/usb/photos")), qint64(32768));
        QCOMPARE(GetDrivesAllocUnit(QStringLiteral("/home")), qint64(4096));
        p.volumes->gone << QStringLiteral("/media/usb");
        // A volume that has vanished is an expected case: the result is -1 and no box is shown.
        QCOMPARE(GetDrivesAllocUnit(QStringLiteral("/media/usb")), qint64(-1));
        QVERIFY(p.messages->shown.isEmpty());
    }
};

QTEST_GUILESS_MAIN(FileRecordTest)
#include "tst_filerecord.moc"
