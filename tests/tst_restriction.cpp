// SPDX-License-Identifier: GPL-3.0-or-later

#include <QTest>

#include "core/scan/RestrictionTest.h"
#include "core/scan/UnprotectedWarning.h"
#include "core/shell/AppSettings.h"
#include "support/FakePlatform.h"

using namespace mv;

namespace {
const QString refused = QStringLiteral("This file extension is restricted.");
const QString defaults = QStringLiteral(".sys.com.exe.dll");
const QString linuxList = QStringLiteral(".sys.so.ko.swp.pem.conf");
}  // namespace

// Each test builds its own FakePlatform, flags and extension string, then a RestrictionTest on
// them. The object works on the caller's string, not on a copy: tests read the added end marker
// back from their own variable, and change that variable between two parses. The string must
// therefore outlive the object.
class RestrictionTestTest : public QObject {
    Q_OBJECT

  private slots:
    // The array holds upper-case extensions with their dots, behind an empty first entry for the
    // text before the first dot. The stored string keeps its own case and gains at most one
    // closing dot: ".sys.com.exe" becomes ".sys.com.exe.", while ".sys.com." stays as it is.
    void parsUserArray_data() {
        QTest::addColumn<QString>("extensions");
        QTest::addColumn<QStringList>("array");
        QTest::addColumn<QString>("storedAfter");
        QTest::newRow("gains end marker")
            << ".sys.com.exe" << QStringList{"", ".SYS", ".COM", ".EXE"} << ".sys.com.exe.";
        QTest::newRow("marker kept")
            << ".sys.com." << QStringList{"", ".SYS", ".COM"} << ".sys.com.";
        QTest::newRow("empty") << "" << QStringList{""} << "";
        QTest::newRow("only a marker") << "." << QStringList{""} << ".";
        QTest::newRow("odd characters")
            << ".cp$.3gr" << QStringList{"", ".CP$", ".3GR"} << ".cp$.3gr.";
    }
    void parsUserArray() {
        QFETCH(QString, extensions);
        QFETCH(QStringList, array);
        QFETCH(QString, storedAfter);
        test::FakePlatform p;
        SettingsFlags flags;
        RestrictionTest test(extensions, flags);
        test.parseUserExtensions();
        QCOMPARE(test.restrictedArray(), array);
        QCOMPARE(extensions, storedAfter);
    }

    void arrayIsRebuiltNotAppended() {
        test::FakePlatform p;
        QString extensions = defaults;
        SettingsFlags flags;
        RestrictionTest test(extensions, flags);
        test.parseUserExtensions();
        // The second parse has to see this new value through the same variable. If it appended
        // instead of rebuilding, .SYS, .COM, .EXE and .DLL from the first parse would still be
        // restricted.
        extensions = QStringLiteral(".bak");
        test.parseUserExtensions();
        QCOMPARE(test.restrictedArray(), (QStringList{"", ".BAK"}));
    }

    void scanTest_data() {
        QTest::addColumn<QString>("extensions");
        QTest::addColumn<bool>("restrictionsOn");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("restricted");
        QTest::newRow("restricted extension") << defaults << true << "SETUP.DLL" << true;
        QTest::newRow("any case") << defaults << true << "setup.Dll" << true;
        QTest::newRow("option off lists it") << defaults << false << "SETUP.DLL" << false;
        QTest::newRow("other extension") << defaults << true << "old.tmp" << false;
        QTest::newRow("no dot") << defaults << true << "README" << false;
        // A name is restricted when any of its extensions is; a leading dot
        // belongs to the name.
        QTest::newRow("last of several") << defaults << true << "archive.tar.dll" << true;
        QTest::newRow("first of several") << defaults << true << "setup.exe.bak" << true;
        QTest::newRow("inner of several") << defaults << true << "x.tmp.exe" << true;
        // Split into .so and .1, so a version number at the end does not hide the listed .so.
        QTest::newRow("versioned library") << linuxList << true << "libfoo.so.1" << true;
        QTest::newRow("compressed module") << linuxList << true << "ext4.ko.xz" << true;
        QTest::newRow("Vim swap file") << linuxList << true << ".notes.md.swp" << true;
        QTest::newRow("hidden key") << linuxList << true << ".id.pem" << true;
        QTest::newRow("leading dot is the name") << defaults << true << ".dll" << false;
        QTest::newRow("dot file") << linuxList << true << ".bashrc" << false;
        QTest::newRow("two leading dots") << linuxList << true << "..so" << false;
        // An extension has to match a whole entry: .sox, .conf~ and .conf# in these rows begin
        // with a listed one but are different extensions.
        QTest::newRow("extension only begins one") << linuxList << true << "notes.sox" << false;
        QTest::newRow("editor backup of a config") << linuxList << true << "app.conf~" << false;
        QTest::newRow("LibreOffice lock") << linuxList << true << ".~lock.a.conf#" << false;
        // Nothing follows the dot, and that must not count as a match for the empty first entry of
        // the parsed array.
        QTest::newRow("ends in a dot") << defaults << true << "name." << false;
        // The full name config.tmp is restricted by itself: .tmp is not in the list, as old.tmp
        // above shows, and neither switching the option off nor an empty list lifts it. With .bak
        // added the name differs and no extension is listed, so it passes.
        QTest::newRow("config.tmp") << defaults << true << "config.tmp" << true;
        QTest::newRow("config.tmp, option off") << defaults << false << "CONFIG.TMP" << true;
        QTest::newRow("config.tmp, empty list") << "" << true << "Config.Tmp" << true;
        QTest::newRow("empty list") << "" << true << "SETUP.DLL" << false;
        QTest::newRow("config.tmp.bak") << defaults << true << "CONFIG.TMP.BAK" << false;
    }
    void scanTest() {
        QFETCH(QString, extensions);
        QFETCH(bool, restrictionsOn);
        QFETCH(QString, name);
        QFETCH(bool, restricted);
        test::FakePlatform p;
        SettingsFlags flags;
        RestrictionTest test(extensions, flags);
        test.setFileRestrictions(restrictionsOn);
        test.parseUserExtensions();
        QCOMPARE(test.IsRestricted(name, WhosAsking::Scan), restricted);
        // For WhosAsking::Scan the answer is the return value alone; a restricted name must not
        // bring up a message box.
        QVERIFY(p.messages->shown.isEmpty());
    }

    void patternsEditor_data() {
        QTest::addColumn<bool>("restrictionsOn");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("restricted");
        QTest::newRow("*.DLL") << true << "*.DLL" << true;
        QTest::newRow("*.dll, option off") << false << "*.dll" << false;
        // Wildcards are compared as plain characters, so .dl? is not seen as covering .dll, and
        // the pattern is accepted.
        QTest::newRow("wildcard extension") << true << "*.dl?" << false;
        QTest::newRow("last of two extensions") << true << "*.tar.dll" << true;
        QTest::newRow("first of two extensions") << true << "*.dll.*" << true;
        QTest::newRow("leading dot is the name") << true << ".dll" << false;
        QTest::newRow("after a leading dot") << true << ".*.dll" << true;
        QTest::newRow("dot last") << true << "*." << false;
        QTest::newRow("no dot") << true << "dll" << false;
        QTest::newRow("CONFIG.TMP") << true << "CONFIG.TMP" << true;
        QTest::newRow("config.tmp, option off") << false << "config.tmp" << true;
    }
    void patternsEditor() {
        QFETCH(bool, restrictionsOn);
        QFETCH(QString, pattern);
        QFETCH(bool, restricted);
        test::FakePlatform p;
        QString extensions = defaults;
        SettingsFlags flags;
        RestrictionTest test(extensions, flags);
        test.setFileRestrictions(restrictionsOn);
        // No parseUserExtensions call comes first, unlike in scanTest, so the editor's answer must
        // not depend on the caller having parsed the list.
        QCOMPARE(test.IsRestricted(pattern, WhosAsking::PatternsEditor), restricted);
        // Comparing the whole list checks the count too: exactly one message for a refused pattern
        // and none for an accepted one. The icon and buttons are read only after a refusal,
        // because first() needs a non-empty list.
        QCOMPARE(p.messages->texts(), restricted ? QStringList{refused} : QStringList{});
        if (restricted) {
            QCOMPARE(p.messages->shown.first().icon, Icon::Critical);
            QCOMPARE(p.messages->shown.first().buttons, Buttons::Ok);
        }
    }

    void extensionListedAddsMarkerAndLeadingDot() {
        test::FakePlatform p;
        QString extensions = defaults;
        SettingsFlags flags;
        RestrictionTest test(extensions, flags);
        QVERIFY(test.ExtensionListed(QStringLiteral("dll")));
        QVERIFY(test.ExtensionListed(QStringLiteral(".SYS")));
        QVERIFY(!test.ExtensionListed(QStringLiteral("DL?")));
        // Both .sys and .com are listed, side by side, so a bare search for this text inside the
        // stored string would find it. It must be treated as one extension, which is not in the
        // list.
        QVERIFY(!test.ExtensionListed(QStringLiteral("sys.com")));
        // Four calls, but just one dot added: the marker goes on when it is absent and is not
        // repeated.
        QCOMPARE(extensions, defaults + QLatin1Char('.'));
        QString none;
        RestrictionTest empty(none, flags);
        QVERIFY(!empty.ExtensionListed(QStringLiteral("dll")));
        QCOMPARE(none, QString());
    }

    void warningTexts_data() {
        QTest::addColumn<bool>("restrictionsOff");
        QTest::addColumn<bool>("dateDisabled");
        QTest::addColumn<QString>("gap");
        QTest::newRow("both") << true << true << "File Restrictions and Date/Time Checking";
        QTest::newRow("restrictions") << true << false << "File Restrictions";
        QTest::newRow("date") << false << true << "Date/Time Checking";
    }
    void warningTexts() {
        QFETCH(bool, restrictionsOff);
        QFETCH(bool, dateDisabled);
        QFETCH(QString, gap);
        const QString warning = "Scanning with " + gap +
                                " disabled will allow you to search for and Delete files that may "
                                "be required by your system and/or other programs.\r\r";
        QCOMPARE(WarnUnprotectedText(restrictionsOff, dateDisabled), warning);
        QCOMPARE(ConfirmUnprotectedScanText(restrictionsOff, dateDisabled),
                 warning + "Select Cancel to abort Scan.");
    }

    void confirmUnprotectedScanAsksOkCancel() {
        test::FakePlatform p;
        // Queues one reply for the next message box. The second ConfirmUnprotectedScan call below
        // has to return Ok without adding to the shown messages.
        p.messages->answers << Answer::Cancel;
        QCOMPARE(ConfirmUnprotectedScan(true, false), Answer::Cancel);
        QCOMPARE(p.messages->shown.size(), 1);
        const MessageRequest& box = p.messages->shown.first();
        QCOMPARE(box.buttons, Buttons::OkCancel);
        QCOMPARE(box.icon, Icon::Exclamation);
        QCOMPARE(box.defaultButton, 0);
        QCOMPARE(box.title, QStringLiteral("Morvantis"));
        // Both filters on: nothing to ask.
        QCOMPARE(ConfirmUnprotectedScan(false, false), Answer::Ok);
        QCOMPARE(p.messages->shown.size(), 1);
        QVERIFY(WarnUnprotectedText(false, false).isEmpty());
    }

    void optionToggleWarnsOnlyWhenSwitchedOff() {
        test::FakePlatform p;
        QString extensions = defaults;
        SettingsFlags flags;
        RestrictionTest test(extensions, flags);
        // Restrictions start switched on, so the first toggle turns them off and warns. With true
        // passed, the expected text is the one that names both gaps.
        test.toggleFromMenu(true);
        QVERIFY(!test.fileRestrictions());
        QVERIFY(flags.SettingsChanged);
        QCOMPARE(p.messages->texts(), QStringList{WarnUnprotectedText(true, true)});
        QCOMPARE(p.messages->shown.first().buttons, Buttons::Ok);
        QCOMPARE(p.messages->shown.first().icon, Icon::Exclamation);
        // Cleared by hand so that the second toggle has to set it again: switching back on is a
        // settings change too, though it adds no message.
        flags.SettingsChanged = false;
        test.toggleFromMenu(true);
        QVERIFY(test.fileRestrictions());
        QVERIFY(flags.SettingsChanged);
        QCOMPARE(p.messages->shown.size(), 1);
    }
};

QTEST_GUILESS_MAIN(RestrictionTestTest)
#include "tst_restriction.moc"
