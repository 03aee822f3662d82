// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTest>

#include "core/platform/Removal.h"

// Verifies that a step succeeded, showing the failure's description if not.
#define VERIFY_OK(expression)                                                \
    do {                                                                     \
        const ::mv::Status status_ = (expression);                           \
        QVERIFY2(!status_, status_ ? qPrintable(status_->description) : ""); \
    } while (false)

namespace mv::test {

// Writes a file (making its directory), failing the test on error.
void writeFile(const QString& path, const QByteArray& bytes = QByteArray("x"));
QByteArray readFile(const QString& path);

// The identity of a path as a scan sees it (the link itself for a link).
FileIdentity identityOf(const QString& path);

// What a removal run reported: each file's outcome, and after how many files
// each batch ended.
struct CollectedOutcomes : RemovalObserver {
    QList<RemovalOutcome> outcomes;
    QList<qsizetype> batchEnds;
    void fileDone(qsizetype index, const RemovalOutcome& outcome) override {
        QCOMPARE(index, outcomes.size());
        outcomes << outcome;
    }
    void batchDone() override { batchEnds << outcomes.size(); }
};

// Keeps any entry from being made, removed or renamed in a directory for its
// lifetime: the immutable attribute where it can be set (it binds root too),
// otherwise, for a user other than root, a mode without write permission.
// ok() is false where neither works.
class FrozenDirectory {
  public:
    explicit FrozenDirectory(QString path);
    ~FrozenDirectory();
    FrozenDirectory(const FrozenDirectory&) = delete;
    FrozenDirectory& operator=(const FrozenDirectory&) = delete;
    bool ok() const { return immutable_ || readOnly_; }

  private:
    QString path_;
    bool immutable_ = false;
    bool readOnly_ = false;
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
