// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "core/platform/Platform.h"

namespace mv::test {

// Records every message box and answers it from a script (default: the
// request's default button).
class ScriptedMessages : public MessageService {
  public:
    int show(const MessageRequest& request) override;

    QList<MessageRequest> shown;
    QList<int> answers;                                  // taken in order, first
    std::function<int(const MessageRequest&)> answerer;  // then this, if set

    QStringList texts() const;
};

class FakeEnvironment : public Environment {
  public:
    QString programDir() override { return programDirValue; }
    qint64 millisecondsSinceBoot() override { return msSinceBoot; }
    QDateTime now() override { return nowValue; }
    QString rootTempCandidate() override { return rootTemp; }
    QString systemTempCandidate() override { return systemTemp; }
    QString systemVolume() override { return systemVolumeRoot; }

    QString programDirValue;
    qint64 msSinceBoot = 3'600'000;
    QDateTime nowValue = QDateTime(QDate(1998, 3, 4), QTime(21, 5, 7));
    QString rootTemp = QStringLiteral("/tmp");
    QString systemTemp = QStringLiteral("/var/tmp");
    QString systemVolumeRoot = QStringLiteral("/");
};

class FakeVolumes : public VolumeService {
  public:
    QList<Volume> volumes() override { return list; }
    DriveType driveType(const QString& root) override;
    Result<qint64> allocationUnit(const QString& root) override;
    qint64 mediumBytes(const QString& root) override { return media.value(root); }
    QString volumeOf(const QString& path) override;

    QList<Volume> list;
    QMap<QString, qint64> media;  // root -> bytes of its medium; missing = none
    QMap<QString, qint64> units;  // root -> allocation unit; missing = 4096
    QStringList gone;             // roots whose allocation unit fails with 68
};

class FakeHelp : public HelpService {
  public:
    void showContext(int context) override { contexts << context; }
    void showContents() override { contexts << -1; }
    void showIndex() override { contexts << -2; }
    QList<int> contexts;
};

// The package database: no file is owned unless put into owned; paths below
// a home root are never asked about. Counts its readings.
class FakePackages : public PackageFiles {
  public:
    bool mayOwn(const QString& path) override;
    std::unique_ptr<OwnedFiles> ownedFiles(const WildcardSet& names) override;

    QSet<QString> owned;
    QStringList homeRoots;
    int reads = 0;
};

// A platform of fakes around the real Linux file lister, with a temporary
// program directory. Installed on construction; the pointers stay valid while
// it lives.
class FakePlatform {
  public:
    FakePlatform();
    ~FakePlatform();

    QString programDir() const { return environment->programDirValue; }
    QString pathInProgramDir(const QString& name) const { return programDir() + name; }

    QTemporaryDir home;
    FakeEnvironment* environment;
    FakeVolumes* volumes;
    ScriptedMessages* messages;
    FakeHelp* help;
    FakePackages* packages;
};

}  // namespace mv::test
