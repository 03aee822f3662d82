// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

#include "core/platform/Failure.h"

namespace mv {

class LocalListener;

// One running instance per user and program directory. The first start holds a
// lock and listens on a local socket in the user's private runtime directory;
// a later start finds the lock, asks the first one to come to the front and
// ends. Without any private directory (see runtimeDirectory()) every start
// runs alone, after a warning that says why.
class SingleInstance : public QObject {
    Q_OBJECT
  public:
    // key: what tells instances apart (the program directory, resolved); the
    // user's runtime directory (runtimeDirectory()) holds the lock and the
    // socket.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    // The same in the given directory, or alone when there is none.
    SingleInstance(const QString& key, const Result<QString>& directory, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is the first instance: it now receives the
    // requests of later starts; also true, after the warning, when there is no
    // private directory. False when another instance runs: it has been asked
    // to come to the front (and has answered, or did not within the waiting
    // time), and this process should end.
    bool claim();

    // The socket path for a key in a directory (short enough for a socket
    // address in the usual runtime directories); the lock adds ".lock".
    static QString socketPath(const QString& key, const QString& directory);
    // The socket path, empty when there is no private directory.
    const QString& path() const { return path_; }

  signals:
    // A later start asked this instance to come to the front.
    void activationRequested();

  private:
    QString path_;
    QString refusal_;  // why there is no private directory
    std::unique_ptr<QLockFile> lock_;
    // Declared after the lock: it goes first, removing its socket file while
    // the lock is still held.
    std::unique_ptr<LocalListener> listener_;
};

}  // namespace mv
