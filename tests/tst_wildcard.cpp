// SPDX-License-Identifier: GPL-3.0-or-later

#include <QTest>

#include "core/platform/NativePath.h"
#include "core/platform/Wildcard.h"

using namespace mv;

// Checks how file names are matched against a list of wildcard patterns, and how names travel
// between raw bytes and QString. A list is parsed once by WildcardSet::parse, which either yields
// a set or a failure code, so ok() is tested before the set is used. The same set then answers for
// a QString through matches and for file system bytes through matchesNative, and both must agree.
// The last tests cover the conversion beneath this, toNativePath and fromNativePath, which must
// lose nothing even for bytes that are not valid UTF-8.
class WildcardTest : public QObject {
    Q_OBJECT

  private slots:
    // In these rows each pattern is preceded by a semicolon. Names and patterns given as plain
    // literals are read by Qt Test as UTF-8.
    void matching_data() {
        QTest::addColumn<QString>("patterns");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("listed");
        QTest::newRow("suffix, case ignored") << ";*.tmp"
                                              << "REPORT.TMP" << true;
        QTest::newRow("suffix must end the name") << ";*.tmp"
                                                  << "a.tmpl" << false;
        QTest::newRow("star matches nothing") << ";*.tmp"
                                              << ".tmp" << true;
        QTest::newRow("tilde extension") << ";*.~*"
                                         << "doc.~1~" << true;
        QTest::newRow("tilde needs the dot") << ";*.~*"
                                             << "doc~1" << false;
        QTest::newRow("question is one character") << ";*.?$$"
                                                   << "a.B$$" << true;
        QTest::newRow("question is not zero") << ";*.?$$"
                                              << "a.$$" << false;
        QTest::newRow("question is not two") << ";*.?$$"
                                             << "a.ab$$" << false;
        QTest::newRow("exact name") << ";config.sys"
                                    << "CONFIG.SYS" << true;
        QTest::newRow("exact name, longer") << ";config.sys"
                                            << "config.sys2" << false;
        // The first "a" matches but "b" then meets the second "a", so the star has to be widened
        // by one character and the rest tried again.
        QTest::newRow("backtracking star") << ";*ab"
                                           << "aab" << true;
        QTest::newRow("stars in order") << ";a*b*c"
                                        << "aXXbYYc" << true;
        // The only "b" is the last character, which leaves no "c" after it for the end of the
        // pattern.
        QTest::newRow("stars out of order") << ";a*b*c"
                                            << "aXXcYYb" << false;
        QTest::newRow("second pattern") << ";*.tmp;*.chk"
                                        << "FILE0001.CHK" << true;
        QTest::newRow("no pattern fits") << ";*.tmp;*.chk"
                                         << "readme.txt" << false;
        // A pattern ending in a dot asks for a name without an extension: "*." takes README but
        // not notes.txt, and "abc." takes ABC although that name has no dot.
        QTest::newRow("trailing dot: no extension") << ";*."
                                                    << "README" << true;
        QTest::newRow("trailing dot: extension") << ";*."
                                                 << "notes.txt" << false;
        QTest::newRow("trailing dot: exact") << ";abc."
                                             << "ABC" << true;
        QTest::newRow("empty text selects nothing") << ""
                                                    << "a.tmp" << false;
        QTest::newRow("empty first item selects nothing") << ";"
                                                          << "a" << false;
        // An empty item is skipped and does not end the list, so "*.chk" behind it still counts.
        QTest::newRow("empty item in between") << ";*.tmp;;*.chk"
                                               << "a.chk" << true;
        QTest::newRow("star alone") << ";*"
                                    << "anything at all" << true;
        QTest::newRow("non-ASCII name, ASCII pattern") << ";*.tmp"
                                                       << "ÉTÉ.TMP" << true;
        QTest::newRow("non-ASCII pattern folds") << ";é*.txt"
                                                 << "École.TXT" << true;
        QTest::newRow("Cyrillic") << ";*.тмп"
                                  << "файл.ТМП" << true;
        QTest::newRow("Greek final sigma pattern") << ";σ*"
                                                   << "Σίσυφος" << true;
        QTest::newRow("question takes one accented letter") << ";?.tmp"
                                                            << "é.tmp" << true;
        // "é" is two bytes in UTF-8 but one character, so matchesNative must count characters and
        // not bytes.
        QTest::newRow("question does not take two bytes") << ";??.tmp"
                                                          << "é.tmp" << false;
        // This character takes two UTF-16 units and four UTF-8 bytes, yet a single question mark
        // has to cover it in both forms.
        QTest::newRow("question takes a surrogate pair") << ";?.x"
                                                         << "😀.X" << true;
        QTest::newRow("Kelvin sign folds to k") << ";*.\u212A"
                                                << "a.k" << true;
    }
    void matching() {
        QFETCH(QString, patterns);
        QFETCH(QString, name);
        QFETCH(bool, listed);
        const auto set = WildcardSet::parse(patterns);
        QVERIFY(set.ok());
        QCOMPARE(set->matches(name), listed);
        const QByteArray native = toNativePath(name);
        // The length is passed along with the pointer, and the answer must equal the one for the
        // QString.
        QCOMPARE(set->matchesNative(native.constData(), native.size()), listed);
    }

    // A byte that cannot be decoded counts as one character. So "a?.tmp" takes one bad byte and
    // refuses two, while the star in "*.chk" takes a sequence that breaks off early.
    void namesThatAreNotUtf8() {
        const auto set = WildcardSet::parse(QStringLiteral(";a?.tmp;*.chk"));
        QVERIFY(set.ok());
        const QByteArray oneBadByte("a\xff.TMP");
        QVERIFY(set->matchesNative(oneBadByte.constData(), oneBadByte.size()));
        const QByteArray twoBadBytes("a\xff\xfe.tmp");
        QVERIFY(!set->matchesNative(twoBadBytes.constData(), twoBadBytes.size()));
        const QByteArray truncated("\xe2\x82.chk");
        QVERIFY(set->matchesNative(truncated.constData(), truncated.size()));
    }

    // One bad item refuses the whole list, even when the item before it is fine. The NUL row is
    // built as a QString because a plain literal would be cut off at the NUL.
    void refusedPatterns_data() {
        QTest::addColumn<QString>("patterns");
        QTest::newRow("slash") << ";*.tmp;a/b";
        QTest::newRow("slash alone") << ";/";
        QTest::newRow("NUL") << QStringLiteral(";*.tmp") + QChar(0) + QStringLiteral("x");
    }
    void refusedPatterns() {
        QFETCH(QString, patterns);
        const auto set = WildcardSet::parse(patterns);
        QVERIFY(!set.ok());
        QCOMPARE(set.failure().code, Err::InvalidPropertyValue);
    }

    // Names are kept losslessly even when they are not UTF-8, so that a file
    // found by a scan can be stat'ed and removed by its listed name.
    void nativeNamesRoundTrip_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ASCII") << QByteArray("plain.tmp");
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9 \xf0\x9f\x98\x80.tmp");
        QTest::newRow("Latin-1 byte") << QByteArray("caf\xe9.tmp");
        // The literal is split because "b" is a hex digit and would otherwise be read as part of
        // the \xaf escape. The two bytes are an overlong form of "/", and must come back as they
        // were, not as a real slash.
        QTest::newRow("overlong slash") << QByteArray(
            "a\xc0\xaf"
            "b");
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80x");
        QTest::newRow("truncated sequence") << QByteArray("x\xe2\x82");
        QTest::newRow("newline") << QByteArray("a\nb");
    }
    void nativeNamesRoundTrip() {
        QFETCH(QByteArray, bytes);
        QCOMPARE(toNativePath(fromNativePath(bytes)), bytes);
    }

    void validUtf8DecodesAsText() {
        QCOMPARE(fromNativePath(QByteArray("caf\xc3\xa9")), QStringLiteral("café"));
        // The byte 0xE9 is not valid UTF-8 here, so it becomes the lone surrogate 0xDC00 + 0xE9 =
        // 0xDCE9. Valid UTF-8 never decodes to such a unit, which is what lets the way back
        // restore the byte.
        QCOMPARE(fromNativePath(QByteArray("caf\xe9")), QStringLiteral("caf") + QChar(0xDCE9));
    }
};

// These tests need no widgets, so a core application without a display is enough.
QTEST_GUILESS_MAIN(WildcardTest)
#include "tst_wildcard.moc"
