// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/results/FileViewer.h"
#include "support/RemovalFixtures.h"
#include "support/ResultRows.h"
#include "support/ResultsWindow.h"
#include "ui/forms/MainWindow.h"
#include "ui/forms/Twips.h"
#include "ui/results/GridBody.h"
#include "ui/results/ResultsView.h"

using namespace mv;

namespace {

// A viewer that records its arguments: their count, then each one, every
// field ended by a NUL.
class RecordingViewer {
  public:
    // Members are built in the order they are declared, not the order written here: dir_ first,
    // then the two paths under it, then the environment variables that carry those paths. Moving
    // dir_ below script_ or out_ would build the paths from a directory that does not exist yet.
    RecordingViewer()
        : script_(dir_.path() + "/viewer.sh"),
          out_(dir_.path() + "/argv"),
          viewer_("MORVANTIS_VIEWER", QFile::encodeName(script_)),
          argvOut_("ARGV_OUT", QFile::encodeName(out_)) {
        // The script writes to a .tmp name and renames it when done. nextArguments polls for the
        // final name, so it cannot read a half-written record. For the two arguments "a" and "b c"
        // the record is 2, a, b c, with a NUL after each field; blanks and newlines in a name
        // therefore survive.
        test::writeFile(script_,
                        "#!/bin/sh\n{ printf '%s\\0' \"$#\"; for a in \"$@\"; do "
                        "printf '%s\\0' \"$a\"; done; } > \"$ARGV_OUT.tmp\"\n"
                        "mv \"$ARGV_OUT.tmp\" \"$ARGV_OUT\"\n");
        // Without the execute bit the script could not be started by its path.
        QFile::setPermissions(script_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The arguments of the next start; empty when none came.
    QStringList nextArguments() {
        // The viewer is a separate process, so its record comes some time after the double-click.
        // The wait keeps the event loop running and ends as soon as the file is there, at the
        // latest after 20 seconds.
        if (!QTest::qWaitFor([this] { return QFile::exists(out_); }, 20000))
            return {};
        const QByteArray bytes = test::readFile(out_);
        // Removing the record makes the next call wait for a new start instead of reading this one
        // again.
        QFile::remove(out_);
        QStringList fields;
        // A record of 1 and /tmp/x splits into "1", "/tmp/x" and an empty piece behind the closing
        // NUL.
        for (const QByteArray& field : bytes.split('\0'))
            fields << QFile::decodeName(field);
        fields.removeLast();  // after the last NUL
        // The leading count guards against a damaged record: with "1" and "/tmp/x" the count 1
        // equals 2 - 1, and the rest is returned. An unreadable or empty record has no fields left
        // at this point, so isEmpty must be tested before first.
        return fields.isEmpty() || fields.first().toInt() != fields.size() - 1 ? QStringList()
                                                                               : fields.mid(1);
    }

  private:
    QTemporaryDir dir_;
    QString script_;
    QString out_;
    test::ScopedEnv viewer_;
    test::ScopedEnv argvOut_;
};

RowValues row(const QString& location, const QString& name) {
    RowValues values = test::rowValues(name);
    values.location = location;
    return values;
}

// The first click of a double-click, then the double-click itself.
void doubleClick(test::ResultsWindow& w, int p, int column) {
    QTest::mouseClick(w.grid().body(), Qt::LeftButton, Qt::NoModifier, w.rowPoint(p, column));
    QTest::mouseDClick(w.grid().body(), Qt::LeftButton, Qt::NoModifier, w.rowPoint(p, column));
}

}  // namespace

// The file viewer started from the grid: the full path reaches the viewer as
// one argument, never through a shell.
class FileViewerTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs before each test function and each of its data rows, so layout and click positions do
    // not depend on the screen's resolution.
    void init() { twips::overridePerPixel(15); }

    void pathOfARow_data() {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("directory") << "/var/tmp"
                                   << "~DF1A.TMP"
                                   << "/var/tmp/~DF1A.TMP";
        QTest::newRow("root: no doubled separator") << "/"
                                                    << "bootlog.prv"
                                                    << "/bootlog.prv";
        QTest::newRow("blanks around a name belong to it") << "/tmp"
                                                           << "  two blanks first.tmp "
                                                           << "/tmp/  two blanks first.tmp ";
    }
    // Checks the joining of location and name by itself, with no window and no process. Table rows
    // count from 1, so the row just appended is row 1.
    void pathOfARow() {
        QFETCH(QString, location);
        QFETCH(QString, name);
        QFETCH(QString, path);
        ResultTable table;
        QVERIFY(table.AppendRow(row(location, name)));
        QCOMPARE(rowPath(table, 1), path);
    }

    // Names that a shell would split, expand or run. Since the directory is put in front, even the
    // name with a leading dash arrives as an argument that starts with a slash and cannot pass for
    // an option.
    void namesReachTheViewerUnchanged_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("spaces") << "a file with  spaces.tmp";
        QTest::newRow("leading dash") << "-rf .tmp";
        QTest::newRow("semicolon") << "a;touch pwned.tmp";
        QTest::newRow("command substitution") << "$(touch pwned)`touch pwned`.tmp";
        QTest::newRow("quotes") << "it's \"quoted\".tmp";
    }
    void namesReachTheViewerUnchanged() {
        QFETCH(QString, name);
        RecordingViewer viewer;
        QTemporaryDir dir;
        test::ResultsWindow w;
        // The wanted name stands in the second row, so opening the first row by mistake would give
        // a different path.
        w.addRows({row(dir.path(), "first.tmp"), row(dir.path(), name)});
        // A double-click on any cell of the row opens the same file.
        for (int column : {1, 2, 5, 7}) {
            doubleClick(w, 2, column);
            // Comparing with a list of one element also proves that the blanks in a name did not
            // split it into several arguments. The call uses up the record before the next column
            // is double-clicked.
            QCOMPARE(viewer.nextArguments(), QStringList{dir.path() + "/" + name});
        }
        QVERIFY(w.table().isSelected(2));
        // Had a shell expanded the command substitution, touch would have left this file in its
        // working directory. Both likely places are looked at.
        QVERIFY(!QFile::exists(dir.path() + "/pwned"));
        QVERIFY(!QFile::exists(QDir::currentPath() + "/pwned"));
    }

    void viewFileOpensTheSelectedRow() {
        RecordingViewer viewer;
        test::ResultsWindow w;
        w.addRows({row("/tmp", "one.tmp"), row("/tmp", "two.tmp"), row("/tmp", "three.tmp")});
        w.clickRow(3);
        // Triggering a disabled action does nothing, so this check fails at once where the wait
        // for the viewer would run out its full time.
        QVERIFY(w.form.viewFileAction->isEnabled());
        w.form.viewFileAction->trigger();
        QCOMPARE(viewer.nextArguments(), QStringList{"/tmp/three.tmp"});
    }

    void doubleClickOpensDuringAScan() {
        RecordingViewer viewer;
        test::ResultsWindow w;
        w.addRows({row("/tmp", "one.tmp"), row("/tmp", "two.tmp")});
        // The flag alone stands for a running scan; no scan is started.
        w.scanState().ScanRunning = true;
        doubleClick(w, 2, 1);
        QCOMPARE(viewer.nextArguments(), QStringList{"/tmp/two.tmp"});
        // Selecting is held back during a scan while opening is not, so the path has to come from
        // the row under the mouse and not from the selection.
        QVERIFY(!w.table().isSelected(2));
        w.scanState().ScanRunning = false;
    }

    // With no program to open it, the file itself is not at fault: the message
    // says what is missing and how to name one, and no error is logged.
    void aMissingViewerIsSaidPlainly_data() {
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<bool>("emptyPath");
        QTest::newRow("the viewer named does not exist")
            << QByteArray("/nonexistent/viewer") << false;
        QTest::newRow("no editor and no xdg-open on PATH") << QByteArray() << true;
    }
    void aMissingViewerIsSaidPlainly() {
        QFETCH(QByteArray, chosen);
        QFETCH(bool, emptyPath);
        QTemporaryDir dir;
        // The listed file really exists, which leaves the missing viewer as the one reason for the
        // message.
        test::writeFile(dir.path() + "/one.tmp");
        test::ScopedEnv viewer("MORVANTIS_VIEWER", chosen);
        // For the second case PATH names a directory that this test never creates, so no program
        // can be found through it. Otherwise PATH keeps its present value. Both variables are set
        // before the window is made.
        test::ScopedEnv path("PATH",
                             emptyPath ? QFile::encodeName(dir.path() + "/bin") : qgetenv("PATH"));
        test::ResultsWindow w;
        w.addRows({row(dir.path(), "one.tmp")});
        doubleClick(w, 1, 1);
        QCOMPARE(w.platform.messages->texts(), QStringList{noViewerText()});
        // The comparison above would hold for any wording, as both sides come from the same
        // function. These two checks pin the parts a user needs.
        QVERIFY(noViewerText().startsWith("No text viewer was found"));
        QVERIFY(noViewerText().contains("MORVANTIS_VIEWER"));
        QCOMPARE(w.platform.messages->shown[0].icon, Icon::Exclamation);
        QVERIFY(!QFile::exists(w.platform.pathInProgramDir("errorlg.txt")));
    }
};

QTEST_MAIN(FileViewerTest)
#include "tst_fileviewer.moc"
