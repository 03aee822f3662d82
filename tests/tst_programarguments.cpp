/*
 * Checks how a list of program arguments becomes a run mode, the arguments passed on to that mode
 * and an error text. Each row of a table of command lines goes through parseProgramArguments, and
 * all three results are compared. Two further tests hold the usage text to fixed lists of words,
 * so that a missing one fails by its name. The tests share no state.
 */
#include <QTest>

#include "core/shell/ProgramArguments.h"

using namespace mv;

Q_DECLARE_METATYPE(ProgramArguments::Mode)

class ProgramArgumentsTest : public QObject {
    Q_OBJECT

  private slots:
    void modes_data() {
        // The column names must equal the variable names in the QFETCH lines of modes(), which
        // looks the values up by name.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<ProgramArguments::Mode>("mode");
        QTest::addColumn<QStringList>("passedOn");
        using M = ProgramArguments::Mode;
        QTest::newRow("nothing: the window") << QStringList{} << M::Window << QStringList{};
        QTest::newRow("/RunNow goes to the window as it is")
            << QStringList{"/rUnNoW"} << M::Window << QStringList{"/rUnNoW"};
        QTest::newRow("other words go to the window, which ignores them")
            << QStringList{"/RunNow", "later"} << M::Window << QStringList{"/RunNow", "later"};
        QTest::newRow("--help") << QStringList{"--help"} << M::Help << QStringList{};
        QTest::newRow("-h") << QStringList{"-h"} << M::Help << QStringList{};
        QTest::newRow("--help after the switch")
            << QStringList{"/RunNow", "--help"} << M::Help << QStringList{};
        QTest::newRow("--version") << QStringList{"--version"} << M::Version << QStringList{};
        QTest::newRow("-v") << QStringList{"-v"} << M::Version << QStringList{};
        // The trailing --help belongs to the list run: with --list in first place the mode stays
        // List, whereas --help after /RunNow gives Help.
        QTest::newRow("--list keeps its own arguments, options included")
            << QStringList{"--list", "express", "--root", "/tmp", "--help"} << M::List
            << QStringList{"express", "--root", "/tmp", "--help"};
        QTest::newRow("--trash keeps its own arguments")
            << QStringList{"--trash", "express", "--json"} << M::Trash
            << QStringList{"express", "--json"};
        QTest::newRow("--delete keeps its own arguments")
            << QStringList{"--delete", "complete", "--root", "/srv"} << M::Delete
            << QStringList{"complete", "--root", "/srv"};
        // A word that selects a mode in first place gives Invalid here, and nothing is passed on,
        // not even /RunNow.
        QTest::newRow("--delete later on the line is an unknown option")
            << QStringList{"/RunNow", "--delete"} << M::Invalid << QStringList{};
        QTest::newRow("--list later on the line is an unknown option")
            << QStringList{"/RunNow", "--list"} << M::Invalid << QStringList{};
        QTest::newRow("a mistyped option")
            << QStringList{"--verison"} << M::Invalid << QStringList{};
        QTest::newRow("a Windows-style option with a dash")
            << QStringList{"-RunNow"} << M::Invalid << QStringList{};
    }

    void modes() {
        QFETCH(QStringList, arguments);
        QFETCH(ProgramArguments::Mode, mode);
        QFETCH(QStringList, passedOn);
        const ProgramArguments line = parseProgramArguments(arguments);
        QCOMPARE(line.mode, mode);
        QCOMPARE(line.arguments, passedOn);
        // Holds both ways: Invalid must come with an error text, and the other modes must come
        // without one.
        QCOMPARE(line.error.isEmpty(), mode != ProgramArguments::Mode::Invalid);
    }

    void anErrorIsOneLineNamingTheOption() {
        const ProgramArguments line = parseProgramArguments({"--verison"});
        QVERIFY(line.error.contains(QStringLiteral("verison")));
        // A line break at the end is allowed, since trimmed() takes it off first; one inside the
        // text is not.
        QVERIFY(!line.error.trimmed().contains(QLatin1Char('\n')));
    }

    void usageNamesEveryMode() {
        const QString usage = usageText();
        for (const char* mode :
             {"/RunNow", "--list complete", "--list express", "--root DIR", "--help", "--version"})
            QVERIFY2(usage.contains(QLatin1String(mode)), mode);
    }

    // Every option of the runs without a window, and the scheduled clean.
    void usageNamesEveryOption() {
        const QString usage = usageText();
        for (const char* option :
             {"--trash", "--delete", "--null", "--json", "name_base64", "--pattern GLOB",
              "--older-than", "--no-limit", "systemctl --user enable --now morvantis-clean.timer"})
            QVERIFY2(usage.contains(QLatin1String(option)), option);
    }
};

QTEST_GUILESS_MAIN(ProgramArgumentsTest)
#include "tst_programarguments.moc"
