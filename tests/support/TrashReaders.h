// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>

namespace mv::test {

// Brings every file in the trash back with a trash reader of the desktop:
// "gio" or "trash-restore", which restores one of `entries` per call.
// Skips the test where the reader is not installed or has no trash backend.
inline void restoreAllFromTrash(const QString& tool, int entries) {
    const QString session = QStandardPaths::findExecutable("dbus-run-session");
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty() || (tool == "gio" && session.isEmpty()))
        QSKIP(qPrintable(tool + " is not installed (Debian libglib2.0-bin, dbus, trash-cli)"));
    QProcess process;
    if (tool == "gio") {
        // gio reaches the trash through the gvfs daemon on a session bus of
        // its own; each line of its list starts with the entry's URI.
        process.start(session, {"--", "sh", "-c",
                                "gio trash --list | cut -f1 | while read -r uri; do "
                                "gio trash --restore \"$uri\" || exit 1; done"});
    } else {
        // trash-restore asks which entry to restore; answering 0 as often as
        // there are entries restores them all.
        process.start("sh", {"-c", QStringLiteral("for i in $(seq %1); do echo 0 | "
                                                  "trash-restore / >/dev/null || exit 1; done")
                                       .arg(entries)});
    }
    QVERIFY(process.waitForFinished(120000));
    const QByteArray err = process.readAllStandardError();
    if (tool == "gio" && err.contains("not supported"))
        QSKIP("gio has no trash backend here (gvfs is missing)");
    QVERIFY2(process.exitCode() == 0, err.constData());
}

}  // namespace mv::test
