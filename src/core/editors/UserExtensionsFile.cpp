// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/editors/UserExtensionsFile.h"

#include <QFile>
#include <QFileInfo>

#include "core/editors/ExtensionRules.h"
#include "core/platform/Platform.h"
#include "core/platform/TextFile.h"
#include "core/shell/ConfigFile.h"
#include "core/shell/Guard.h"
#include "core/shell/QuotedItems.h"

namespace mv {

namespace {

// Starts with a blank because it is appended to a finished sentence.
const QString kUnchanged = QStringLiteral(" The settings file was not changed.");

// Keeps the failure's code and builds a text of the form "description: cannot read path (detail).
// The settings file was not changed."
Failure withContext(const Failure& failure, const QString& what, const QString& detail) {
    return Failure::of(failure.code, failure.description + QStringLiteral(": ") + what +
                                         QStringLiteral(" (") + detail + QStringLiteral(").") +
                                         kUnchanged);
}

qint16 codeOf(const QFile& file) {
    switch (file.error()) {
        case QFileDevice::ResourceError:
            return Err::DiskFull;
        case QFileDevice::PermissionsError:
            return Err::PermissionDenied;
        default:
            return Err::PathFileAccessError;
    }
}

// The file must still carry its error when this runs, since both the code and the detail are taken
// from it.
Failure fileFailure(const QFile& file, const QString& what) {
    return withContext(Failure::of(codeOf(file)), what + file.fileName(), file.errorString());
}

// Every field of the settings file as the field reader gives it.
Result<QStringList> readFieldsOf(const QString& path) {
    QFile file(path);
    // Tested before opening because codeOf has no case for a missing file and would report a
    // general access error.
    if (!file.exists())
        return withContext(Failure::of(Err::FileNotFound), QStringLiteral("cannot read ") + path,
                           QStringLiteral("no such file"));
    if (!file.open(QIODevice::ReadOnly))
        return fileFailure(file, QStringLiteral("cannot read "));
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got even when reading breaks off, so only error() reveals a
    // partial read. Without this test a shortened copy would be written back over the settings.
    if (file.error() != QFileDevice::NoError)
        return fileFailure(file, QStringLiteral("cannot read "));
    QStringList fields;
    // The fields of all lines go into one flat list, so a line that held several fields is later
    // written as several lines.
    for (const QString& line : splitLines(QString::fromUtf8(bytes)))
        fields << readFields(line);
    return fields;
}

// Writes the new file through Temp.tmp beside it.
Status replaceConfigFile(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& text : lines)
        bytes += quotedTextItem(text).toUtf8() + "\r\n";
    // A set Status is a failure. This one does not pass through withContext, so the note that the
    // file is unchanged is added here.
    if (Status failed = replaceFile(configFilePath(), bytes, QStringLiteral("Temp.tmp"))) {
        failed->description += kUnchanged;
        return failed;
    }
    return {};
}

}  // namespace

QString temporaryFilePath() {
    return platform().environment().programDir() + QStringLiteral("Temp.tmp");
}

void SaveUserExtensionsToFile(const QStringList& entries) {
    Guard guard(QStringLiteral("SaveUserExtentionsToFile"));
    const Result<QStringList> fields = readFieldsOf(configFilePath());
    // Stopping here matters: a rewrite without the old fields would lose every setting before the
    // section. It also makes the dereference of fields below valid.
    if (!guard.check(fields))
        return;
    guard.step([&] { return replaceConfigFile(withUserExtensionSection(*fields, entries)); });
}

}  // namespace mv
