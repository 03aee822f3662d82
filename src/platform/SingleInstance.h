#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace mv {

// One running instance per user and program directory. The first start holds a
// lock and listens on a local socket that only its user can reach; a later
// start finds the lock, asks the first one to come to the front and ends.
class SingleInstance : public QObject {
    Q_OBJECT
  public:
    // key: what tells instances apart (the program directory); the user is
    // added here.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is the first instance: it now receives the
    // requests of later starts. False when another instance runs: it has been
    // asked to come to the front (and has answered, or did not within the
    // waiting time), and this process should end.
    bool claim();

    // The socket and lock path for a key (per user, short enough for a socket).
    static QString socketPath(const QString& key);

  signals:
    // A later start asked this instance to come to the front.
    void activationRequested();

  private:
    void askFirstInstance();
    void answer();

    QString path_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

}  // namespace mv
