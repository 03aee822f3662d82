#pragma once

#include <QByteArray>
#include <QString>

#include "platform/Removal.h"

namespace mv::test {

// Writes a file (making its directory), failing the test on error.
void writeFile(const QString& path, const QByteArray& bytes = QByteArray("x"));
QByteArray readFile(const QString& path);

// The identity of a path as a scan sees it (the link itself for a link).
FileIdentity identityOf(const QString& path);

// Sets the immutable attribute of a path for its lifetime, so that not even
// root can remove or rename it. ok() is false where the file system or the
// process's rights do not allow it.
class ImmutableFile {
  public:
    explicit ImmutableFile(QString path);
    ~ImmutableFile();
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;
    bool ok() const { return ok_; }

  private:
    QString path_;
    bool ok_ = false;
};

// Sets an environment variable for its lifetime and restores it afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const QByteArray& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

}  // namespace mv::test
