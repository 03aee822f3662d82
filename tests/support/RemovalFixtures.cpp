// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/RemovalFixtures.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "core/platform/linux/StatIdentity.h"

namespace mv::test {

// Sets up and inspects the files, directories and environment that removal tests work on. The free
// functions write, read and identify single paths; the two guard classes change something in the
// constructor and undo it in the destructor, remembering what has to be undone. A guard must
// therefore outlive the steps that depend on it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

FileIdentity identityOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return mv::identityOf(st);
}

namespace {
bool setImmutable(const QString& path, bool on) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    // Setting replaces the whole set of flags, so the present ones are read first and just the
    // immutable bit is changed.
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}
}  // namespace

FrozenDirectory::FrozenDirectory(QString path) : path_(std::move(path)) {
    immutable_ = setImmutable(path_, true);
    // Root is not bound by mode bits, so for root the fallback would freeze nothing and ok() has
    // to stay false.
    if (!immutable_ && ::geteuid() != 0)
        readOnly_ = ::chmod(QFile::encodeName(path_).constData(), 0555) == 0;
}

FrozenDirectory::~FrozenDirectory() {
    if (immutable_)
        setImmutable(path_, false);
    if (readOnly_)
        ::chmod(QFile::encodeName(path_).constData(), 0755);
}

// The old state is read before the new value is set. had_ tells a variable that was unset from one
// set to an empty value. The name is kept as a pointer, so it must outlive the object, as a
// literal does.
ScopedEnv::ScopedEnv(const char* name, const QByteArray& value)
    : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, value);
}

ScopedEnv::~ScopedEnv() {
    if (had_)
        qputenv(name_, old_);
    else
        qunsetenv(name_);
}

}  // namespace mv::test
