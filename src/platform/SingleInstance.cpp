#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace mv {

namespace {

// The only request there is; anything else a peer sends is ignored.
const QByteArray kRequest = "activate\n";
const QByteArray kAnswer = "ok\n";
constexpr int kWaitMs = 5000;

QString userName() {
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = QDir::home().dirName();
    return name;
}

}  // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent), path_(socketPath(key)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketPath(const QString& key) {
    // The runtime directory is private to the user.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    const QByteArray digest =
        QCryptographicHash::hash(QDir::cleanPath(key).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return dir + QStringLiteral("/morvantis-") + userName() + QLatin1Char('-') +
           QString::fromLatin1(digest);
}

bool SingleInstance::claim() {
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
