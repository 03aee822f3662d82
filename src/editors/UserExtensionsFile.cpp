/*
 * Saves the user's extensions by rewriting the whole settings file. The file is read into one flat
 * list of fields, withUserExtensionSection works the new entries into it, and the result goes to a
 * temporary file as one quoted item per line, which is then renamed over the settings file. The
 * order matters: the settings file is not touched before the rename, so a failure at an earlier
 * step leaves the old settings in place. Failures are passed up as return values to the guard in
 * SaveUserExtentionsToFile.
 */
#include "editors/UserExtensionsFile.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "editors/ExtensionRules.h"
#include "platform/Platform.h"
#include "shell/ConfigFile.h"
#include "shell/Guard.h"
#include "shell/QuotedItems.h"

namespace mv {

namespace {

const QString kUnchanged = QStringLiteral(" The settings file was not changed.");

// Gives texts such as "<description>: cannot read <path> (no such file). The settings file was not
// changed." Because of that ending it fits only failures that leave the settings file as it was.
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

Failure fileFailure(const QFile& file, const QString& what) {
    return withContext(Failure::of(codeOf(file)), what + file.fileName(), file.errorString());
}

// Every field of the settings file as the field reader gives it.
Result<QStringList> readFieldsOf(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return withContext(Failure::of(Err::FileNotFound), QStringLiteral("cannot read ") + path,
                           QStringLiteral("no such file"));
    if (!file.open(QIODevice::ReadOnly))
        return fileFailure(file, QStringLiteral("cannot read "));
    const QByteArray bytes = file.readAll();
    // readAll returns what it got before an error, so the error state has to be asked. Otherwise a
    // partly read file would be written back as the whole settings.
    if (file.error() != QFileDevice::NoError)
        return fileFailure(file, QStringLiteral("cannot read "));
    QStringList fields;
    // Line boundaries are lost here: a line with two fields adds two entries, and an empty line
    // adds one empty entry.
    for (const QString& line : splitLines(QString::fromUtf8(bytes)))
        fields << readFields(line);
    return fields;
}

// Writes the lines to the temporary file (a new file: any old one and any link
// of that name go first), unbuffered so that every failing write is seen.
Status writeTemporary(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& text : lines)
        bytes += quotedTextItem(text).toUtf8() + "\r\n";
    // The result needs no test: if the old file is still there, NewOnly makes the open below fail.
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return fileFailure(file, QStringLiteral("cannot create "));
    // A write may take fewer bytes than it was given, so the loop goes on from the count done.
    // Zero is treated as a failure, or the loop might never end.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            // Taken before close and remove, which can reset the error that the message reports.
            const Failure failure = fileFailure(file, QStringLiteral("cannot write "));
            file.close();
            file.remove();
            return failure;
        }
        done += n;
    }
    file.close();
    return {};
}

// Uses the bytes QFile itself would use for the name, so both libraries mean the same file.
std::filesystem::path nativePath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

Status replaceConfigFile(const QStringList& lines) {
    const QString temporary = temporaryFilePath();
    const QString config = configFilePath();
    if (Status written = writeTemporary(temporary, lines))
        return written;
    // The renamed file keeps its own permissions, so it is given those of the settings file
    // beforehand.
    QFile::setPermissions(temporary, QFileInfo(config).permissions());
    std::error_code error;
    // This rename replaces an existing file, which QFile::rename refuses to do. With the error
    // argument it reports a failure there instead of throwing.
    std::filesystem::rename(nativePath(temporary), nativePath(config), error);
    if (error) {
        QFile::remove(temporary);
        return withContext(Failure::fromErrno(error.value()),
                           QStringLiteral("cannot replace ") + config,
                           QString::fromStdString(error.message()));
    }
    return {};
}

}  // namespace

QString temporaryFilePath() {
    return platform().environment().programDir() + QStringLiteral("Temp.tmp");
}

void SaveUserExtentionsToFile(const QStringList& entries) {
    Guard guard(QStringLiteral("SaveUserExtentionsToFile"));
    const Result<QStringList> fields = readFieldsOf(configFilePath());
    // Without the fields nothing may be written, since the new file is built entirely from them.
    if (!guard.check(fields))
        return;
    guard.step([&] { return replaceConfigFile(withUserExtensionSection(*fields, entries)); });
}

}  // namespace mv
