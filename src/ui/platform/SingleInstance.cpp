// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "core/platform/PrivateDirectory.h"
#include "core/platform/linux/LocalSocket.h"

namespace mv {

namespace {

// The only request there is; a peer that sends anything else is cut off.
const QByteArray kRequest = "activate\n";
const QByteArray kAnswer = "ok\n";
constexpr int kWaitMs = 5000;

}  // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : SingleInstance(key, runtimeDirectory(socketPath(key, QString()).size()), parent) {}

SingleInstance::SingleInstance(const QString& key, const Result<QString>& directory,
                               QObject* parent)
    : QObject(parent) {
    if (directory)
        path_ = socketPath(key, *directory);
    else
        refusal_ = directory.failure().description;
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketPath(const QString& key, const QString& directory) {
    // The directory as it is, whatever link or relative path names it: two
    // ways to one program directory are one instance.
    const QString resolved = QFileInfo(key).canonicalFilePath();
    const QByteArray digest =
        QCryptographicHash::hash((resolved.isEmpty() ? QDir::cleanPath(key) : resolved).toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return directory + QStringLiteral("/morvantis-") + QString::fromLatin1(digest);
}

bool SingleInstance::claim() {
    if (path_.isEmpty()) {
        // A lock or socket that another user can reach could keep every start
        // from opening a window: running alone is the lesser harm.
        qWarning().noquote() << QStringLiteral(
                                    "Morvantis runs without its single-instance check: %1.")
                                    .arg(refusal_);
        return true;
    }
    lock_ = std::make_unique<QLockFile>(path_ + QStringLiteral(".lock"));
    // A lock left by an ended process is taken over; age alone never counts.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        if (lock_->error() == QLockFile::LockFailedError) {
            // Answered or not within the waiting time, this start ends.
            askLocalListener(path_, kRequest, kWaitMs);
            return false;
        }
        // Without a usable lock file, run alone rather than not at all.
    }
    listener_ =
        std::make_unique<LocalListener>(int(kRequest.size()), [this](const QByteArray& line) {
            // Only the exact request is answered.
            if (line != kRequest)
                return QByteArray();
            emit activationRequested();
            return kAnswer;
        });
    listener_->listen(path_);
    return true;
}

}  // namespace mv
