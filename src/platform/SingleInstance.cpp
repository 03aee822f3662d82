#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include "platform/PrivateDirectory.h"

namespace mv {

namespace {

// The only request there is; anything else a peer sends is ignored.
const QByteArray kRequest = "activate\n";
const QByteArray kAnswer = "ok\n";
constexpr int kWaitMs = 5000;

}  // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : SingleInstance(key, runtimeDirectory(), parent) {}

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
    const QByteArray digest =
        QCryptographicHash::hash(QDir::cleanPath(key).toUtf8(), QCryptographicHash::Sha256)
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
            askFirstInstance();
            return false;
        }
        // Without a usable lock file, run alone rather than not at all.
    }
    QLocalServer::removeServer(path_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::answer);
    server_->listen(path_);
    return true;
}

void SingleInstance::askFirstInstance() {
    // The first instance may still be starting: try until it listens.
    const QDeadlineTimer deadline(kWaitMs);
    QLocalSocket socket;
    while (true) {
        socket.connectToServer(path_);
        if (socket.waitForConnected(500))
            break;
        if (deadline.hasExpired())
            return;
        QThread::msleep(100);
    }
    socket.write(kRequest);
    if (!socket.waitForBytesWritten(kWaitMs))
        return;
    // Wait until the request has been handled (the answer, or the first
    // instance going away).
    while (!socket.canReadLine() && !deadline.hasExpired())
        if (!socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            break;
}

void SingleInstance::answer() {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
            if (!peer->canReadLine()) {
                // A peer that sends more than one short line is cut off.
                if (peer->bytesAvailable() > kRequest.size())
                    peer->abort();
                return;
            }
            if (peer->readLine() == kRequest) {
                emit activationRequested();
                peer->write(kAnswer);
                peer->flush();
            }
            peer->disconnectFromServer();
        });
    }
}

}  // namespace mv
