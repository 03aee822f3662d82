// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/FakePlatform.h"

#include <QFile>

#include "core/platform/linux/LinuxAutostart.h"
#include "core/platform/linux/LinuxFileChecks.h"
#include "core/platform/linux/LinuxFileLister.h"
#include "core/platform/linux/LinuxRemover.h"
#include "core/platform/linux/LinuxViewer.h"
#include "core/shell/CallTrace.h"

namespace mv::test {

// Answers platform requests in tests from lists and maps that the test fills, with the Linux
// classes serving for listing, removal, viewing, autostart and file checks. FakePlatform builds
// the set, keeps a plain pointer to each fake and hands the ownership to the installed Platform,
// so a test can change an answer at any time while it runs. A message is recorded first, then
// answered by the next scripted number, else by the callback, else by the default, so shown also
// holds the messages nobody scripted.
int ScriptedMessages::show(const MessageRequest& request) {
    shown << request;
    if (!answers.isEmpty())
        return answers.takeFirst();
    if (answerer)
        return answerer(request);
    return defaultAnswer(request);
}

QStringList ScriptedMessages::texts() const {
    QStringList out;
    for (const auto& r : shown)
        out << r.text;
    return out;
}

// The root has to match as written: with "/mnt/usb" in the list, "/mnt/usb/" gives NoRootDir.
DriveType FakeVolumes::driveType(const QString& root) {
    for (const auto& v : list)
        if (v.root == root)
            return v.type;
    return DriveType::NoRootDir;
}

// The check of gone comes first, so a root listed there fails even when units holds a size for it.
Result<qint64> FakeVolumes::allocationUnit(const QString& root) {
    if (gone.contains(root))
        return Failure::of(Err::DeviceUnavailable);
    return units.value(root, 4096);
}

// The longest matching root wins, whatever the order of the list. With "/" and "/mnt/usb", the
// path "/mnt/usb/a" gives "/mnt/usb".
QString FakeVolumes::volumeOf(const QString& path) {
    QString best = QStringLiteral("/");
    for (const auto& v : list) {
        // The closing slash keeps a root from matching a sibling: "/mnt/usb2/a" does not start
        // with "/mnt/usb/" and falls back to "/". The root "/" already ends in one and would
        // otherwise become "//".
        const QString prefix =
            v.root.endsWith(QLatin1Char('/')) ? v.root : v.root + QLatin1Char('/');
        if ((path == v.root || path.startsWith(prefix)) && v.root.size() > best.size())
            best = v.root;
    }
    return best;
}

// A home root covers itself and what lies below it; the added slash keeps "/home/ann" from
// covering "/home/ann2".
bool FakePackages::mayOwn(const QString& path) {
    for (const QString& home : homeRoots)
        if (path == home || path.startsWith(home + QLatin1Char('/')))
            return false;
    return true;
}

namespace {

// Owned paths compared as written.
class OwnedPaths : public OwnedFiles {
  public:
    explicit OwnedPaths(QSet<QString> paths) : paths_(std::move(paths)) {}
    bool contains(const QString& path, const FileIdentity&) override {
        return paths_.contains(path);
    }
    qsizetype size() const override { return paths_.size(); }

  private:
    QSet<QString> paths_;
};

}  // namespace

// Hands out a copy of owned as it is now, so paths added later show up only in the next reading.
// The name patterns are ignored.
std::unique_ptr<OwnedFiles> FakePackages::ownedFiles(const WildcardSet&) {
    ++reads;
    return std::make_unique<OwnedPaths>(owned);
}

FakePlatform::FakePlatform() {
    // The real trash and autostart services run in tests: keep them off the
    // user's own directories.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/xdg-data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/xdg-config")));
    auto env = std::make_unique<FakeEnvironment>();
    // The closing slash is needed because pathInProgramDir() joins the name directly to this
    // value.
    env->programDirValue = home.path() + QLatin1Char('/');
    // The pointer is taken before the move further down, which leaves env empty; the other fakes
    // follow the same order.
    environment = env.get();
    auto vols = std::make_unique<FakeVolumes>();
    vols->list = {{QStringLiteral("/"), DriveType::Fixed}};
    volumes = vols.get();
    auto msgs = std::make_unique<ScriptedMessages>();
    messages = msgs.get();
    auto hlp = std::make_unique<FakeHelp>();
    help = hlp.get();
    auto p = std::make_unique<Platform>();
    p->setEnvironment(std::move(env));
    p->setVolumes(std::move(vols));
    p->setFiles(std::make_unique<LinuxFileLister>());
    p->setMessages(std::move(msgs));
    p->setHelp(std::move(hlp));
    p->setRemover(std::make_unique<LinuxRemover>());
    p->setViewer(std::make_unique<LinuxViewer>());
    p->setAutostart(std::make_unique<LinuxAutostart>());
    p->setFileChecks(std::make_unique<LinuxFileChecks>());
    auto pkgs = std::make_unique<FakePackages>();
    packages = pkgs.get();
    p->setPackages(std::move(pkgs));
    installPlatform(std::move(p));
    ResetTrace();
}

// The body runs before the members are destroyed, so the platform is withdrawn while the temporary
// directory still exists.
FakePlatform::~FakePlatform() {
    installPlatform(nullptr);
}

}  // namespace mv::test
