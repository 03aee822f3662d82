// SPDX-License-Identifier: GPL-3.0-or-later

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <future>
#include <optional>

#include "core/platform/PrivateDirectory.h"
#include "core/platform/linux/FileDescriptor.h"
#include "core/platform/linux/LocalSocket.h"
#include "ui/platform/SingleInstance.h"

using namespace mv;

namespace {

// Sets (or with no value, unsets) an environment variable for as long as it
// lives.
class EnvironmentVariable {
  public:
    // Keeps the pointer and not a copy of the name, so the name must outlive the object; the tests
    // pass string literals.
    EnvironmentVariable(const char* name, std::optional<QByteArray> value) : name_(name) {
        // saved_ is filled only when the variable exists. A variable set to an empty text is
        // thereby restored as empty, and an unset one is unset again.
        if (qEnvironmentVariableIsSet(name))
            saved_ = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    // Objects for the same variable may be nested: they are destroyed in reverse order, so each
    // puts back what it found and the outermost restores the original value.
    ~EnvironmentVariable() {
        if (saved_)
            qputenv(name_, *saved_);
        else
            qunsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<QByteArray> saved_;
};

// The permission bits with the sticky and set-id bits, or -1 when the path cannot be read. lstat()
// does not follow links, so for a link this is the mode of the link itself.
int modeOf(const QString& path) {
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777)
                                                                      : -1;
}

// The mode given to mkdir would be cut by the umask, so chmod sets it exactly afterwards. The
// parent must exist and the directory must not.
void makeDirectory(const QString& path, int mode) {
    QVERIFY(QDir().mkdir(path));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
}

// Gives the directory to another user; false when this process may not.
bool giveAway(const QString& path) {
    // The user id is tested first, so chown is attempted by root alone. Callers skip their test on
    // false.
    return ::geteuid() == 0 && ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}

// A local stream socket, connected to path or (bind) bound there.
FileDescriptor localSocket(const QString& path, bool bind = false) {
    // The address starts zeroed, which supplies the null after the copied path; path must
    // therefore be shorter than sun_path.
    FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const auto* raw = reinterpret_cast<const sockaddr*>(&address);
    // On failure the result is an empty descriptor, which callers recognise by a negative get().
    if ((bind ? ::bind(socket.get(), raw, sizeof(address))
              : ::connect(socket.get(), raw, sizeof(address))) != 0)
        return {};
    return socket;
}

// Asks as a later start does, from another thread, while this one serves.
QByteArray askServing(const QString& path, int waitMs = 5000) {
    // The question has to come from another thread because the instance answers from this thread's
    // event loop. A blocking call here would keep it from answering until waitMs had passed.
    auto asked = std::async(std::launch::async, [path, waitMs] {
        return askLocalListener(path, "activate\n", waitMs);
    });
    // Waits in steps of 5 ms and runs the event loop between them, so that the instance can
    // accept, read and reply.
    while (asked.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return asked.get();
}

// The name carries the effective user id: for user 1000 and a temporary directory /tmp/x it is
// /tmp/x/morvantis-1000.
QString tempRuntimeDirectory(const QTemporaryDir& tmp) {
    return tmp.path() + QStringLiteral("/morvantis-") + QString::number(::geteuid());
}

}  // namespace

// Covers the choice of a private runtime directory, the naming of the socket in it and the
// exchange between a running instance and a later start. The tests work in fresh temporary
// directories and override the environment only for their own duration.
class SingleInstanceTest : public QObject {
    Q_OBJECT

  private slots:
    void privateDirectoryIsOnlyOneTheUserAloneReaches_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal");  // empty: accepted
        QTest::newRow("missing, then created") << "missing"
                                               << "";
        QTest::newRow("the user's, mode 0700") << "private"
                                               << "";
        // The refusal names the mode in octal with four digits, so the sticky bit of 1777 shows as
        // well.
        QTest::newRow("open to the group") << "0750"
                                           << "is open to other users (mode 0750)";
        QTest::newRow("open to all, sticky") << "1777"
                                             << "is open to other users (mode 1777)";
        QTest::newRow("a link to a private one") << "link"
                                                 << "is a symbolic link";
        QTest::newRow("a file") << "file"
                                << "is not a directory";
        QTest::newRow("another user's") << "other"
                                        << "belongs to another user";
    }
    void privateDirectoryIsOnlyOneTheUserAloneReaches() {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        QTemporaryDir tmp;
        // The path does not exist yet, which is all that the "missing" kind needs; it has no
        // branch below.
        const QString path = tmp.path() + QStringLiteral("/run");
        if (kind == "private") {
            makeDirectory(path, 0700);
        } else if (kind == "0750" || kind == "1777") {
            // The kind doubles as the mode, read in base 8: "0750" gives the bits rwxr-x---.
            makeDirectory(path, kind.toInt(nullptr, 8));
        } else if (kind == "link") {
            // The target itself would be accepted, so the link is the one reason left for the
            // refusal.
            makeDirectory(tmp.path() + "/real", 0700);
            QVERIFY(QFile::link(tmp.path() + "/real", path));
        } else if (kind == "file") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else if (kind == "other") {
            // Mode 0700 rules out the permission check as the reason, leaving the owner.
            makeDirectory(path, 0700);
            if (!giveAway(path))
                QSKIP("only root can give a directory to another user");
        }
        // Taken before the call so that a refused path can be shown to keep its mode. For a
        // missing path it is -1 and is not used, since that case is accepted.
        const int modeBefore = modeOf(path);

        const Result<QString> result = privateDirectory(path);
        if (refusal.isEmpty()) {
            QVERIFY(result);
            QCOMPARE(*result, path);
            // Holds for the existing directory and for the one that privateDirectory() had to
            // create.
            QCOMPARE(modeOf(path), 0700);
        } else {
            QVERIFY(!result);
            QCOMPARE(result.failure().code, Err::PermissionDenied);
            QCOMPARE(result.failure().description, path + QLatin1Char(' ') + refusal);
            QCOMPARE(modeOf(path), modeBefore);  // refused, never repaired
        }
    }

    // Without XDG_RUNTIME_DIR (su, cron, ssh) the lock and socket live in a
    // private directory of the user's own in the temporary directory.
    void withoutARuntimeDirectoryTheTemporaryOneIsMadePrivate() {
        QTemporaryDir tmp;
        // tmp is declared before the variables, so the environment is restored before the
        // directory is removed.
        EnvironmentVariable runtime("XDG_RUNTIME_DIR", std::nullopt);
        EnvironmentVariable temp("TMPDIR", tmp.path().toLocal8Bit());
        const QString expected = tempRuntimeDirectory(tmp);
        // A failure turns into an empty string, which cannot equal the expected path.
        QCOMPARE(runtimeDirectory().valueOr(QString()), expected);
        QCOMPARE(modeOf(expected), 0700);

        SingleInstance first(QStringLiteral("/opt/morvantis"));
        QVERIFY(first.claim());
        QCOMPARE(QFileInfo(first.path()).path(), expected);
        // The lock file lies beside the socket and has the same name with ".lock" added.
        QVERIFY(QFileInfo::exists(first.path() + ".lock"));
        QVERIFY(first.path().size() < 100);  // fits a local socket address
        // The program directory decides the socket's name: another directory gives another path,
        // while a trailing slash makes no difference.
        QVERIFY(first.path() != SingleInstance::socketPath("/opt/other", expected));
        QCOMPARE(first.path(), SingleInstance::socketPath("/opt/morvantis/", expected));
    }

    // A runtime directory that is not private (su keeps the previous user's)
    // is passed over for the temporary one.
    void aRuntimeDirectoryThatIsNotPrivateIsPassedOver_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("open to others") << "open";
        QTest::newRow("another user's") << "other";
        QTest::newRow("missing") << "missing";
    }
    void aRuntimeDirectoryThatIsNotPrivateIsPassedOver() {
        QFETCH(QString, kind);
        QTemporaryDir tmp;
        // Only the path for now: the "missing" kind leaves it uncreated, and runtimeDirectory()
        // must not create it either.
        const QString given = tmp.path() + "/given";
        if (kind == "open") {
            makeDirectory(given, 0755);
        } else if (kind == "other") {
            // The mode is private here, so the foreign owner alone causes the directory to be
            // passed over.
            makeDirectory(given, 0700);
            if (!giveAway(given))
                QSKIP("only root can give a directory to another user");
        }
        EnvironmentVariable runtime("XDG_RUNTIME_DIR", given.toLocal8Bit());
        EnvironmentVariable temp("TMPDIR", tmp.path().toLocal8Bit());
        QCOMPARE(runtimeDirectory().valueOr(QString()), tempRuntimeDirectory(tmp));
        QCOMPARE(QFileInfo::exists(given), kind != "missing");  // not created

        // Overrides the same variable once more, as a counter-check: QTemporaryDir creates its
        // directory for the user alone, so this one is accepted and used as it is. On leaving,
        // good puts back the given path and runtime the original value.
        EnvironmentVariable good("XDG_RUNTIME_DIR", tmp.path().toLocal8Bit());
        QCOMPARE(runtimeDirectory().valueOr(QString()), tmp.path());
    }

    // Another user planted the directory: it is passed over, untouched, for
    // one in the user's own cache directory, and the check still holds.
    void aPlantedDirectoryIsPassedOverForOneInTheHome_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("open to all") << "open";
        QTest::newRow("another user's") << "other";
    }
    void aPlantedDirectoryIsPassedOverForOneInTheHome() {
        QFETCH(QString, kind);
        QTemporaryDir tmp;
        // Exactly the directory that would be chosen without XDG_RUNTIME_DIR, so it stands in the
        // way of the fallback.
        const QString planted = tempRuntimeDirectory(tmp);
        // Each kind has one defect: either mode 0777 with the right owner, or mode 0700 with a
        // foreign one.
        makeDirectory(planted, kind == "open" ? 0777 : 0700);
        if (kind == "other" && !giveAway(planted))
            QSKIP("only root can give a directory to another user");
        // What the other user left there: a lock naming a live process.
        QFile lock(planted + "/morvantis-planted.lock");
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(::getpid()) + "\nmorvantis\n\n");
        lock.close();
        // Hidden files are listed too, so a lock or socket added under a dotted name would show in
        // the comparison at the end.
        const QStringList before = QDir(planted).entryList(QDir::AllEntries | QDir::Hidden);

        EnvironmentVariable runtime("XDG_RUNTIME_DIR", std::nullopt);
        EnvironmentVariable temp("TMPDIR", tmp.path().toLocal8Bit());
        // HOME points into the temporary directory, which keeps the test away from the user's real
        // cache.
        EnvironmentVariable home("HOME", (tmp.path() + "/home").toLocal8Bit());
        QVERIFY(QDir().mkpath(tmp.path() + "/home"));
        const QString own = tmp.path() + "/home/.cache/morvantis-" + QSysInfo::machineHostName() +
                            '-' + QString::number(::geteuid());
        {
            // The block ends both instances before the planted directory is listed again, so what
            // they do on destruction is covered too.
            SingleInstance first(QStringLiteral("/opt/morvantis"));
            QVERIFY(first.claim());
            QCOMPARE(QFileInfo(first.path()).path(), own);
            QCOMPARE(modeOf(own), 0700);
            // Never claims: it is there to show that a later start works out the same path and so
            // finds the first.
            SingleInstance second(QStringLiteral("/opt/morvantis"));
            QCOMPARE(second.path(), first.path());
        }
        QCOMPARE(QDir(planted).entryList(QDir::AllEntries | QDir::Hidden), before);
    }

    // A runtime directory too long for a socket address is passed over.
    void aRuntimeDirectoryTooLongIsPassedOver() {
        QTemporaryDir tmp;
        QString longDir = tmp.path();
        // Adds 18 characters at a time until the path has at least 100. A socket address holds 108
        // bytes on Linux, which leaves no room for the file name.
        while (longDir.size() < 100)
            longDir += "/runtime-directory";
        QVERIFY(QDir().mkpath(longDir));
        // Private like an acceptable directory, so its length is the only reason to pass it over.
        QCOMPARE(::chmod(QFile::encodeName(longDir).constData(), 0700), 0);
        EnvironmentVariable runtime("XDG_RUNTIME_DIR", longDir.toLocal8Bit());
        EnvironmentVariable temp("TMPDIR", tmp.path().toLocal8Bit());
        SingleInstance first(QStringLiteral("/opt/morvantis"));
        QVERIFY(first.claim());
        QCOMPARE(QFileInfo(first.path()).path(), tempRuntimeDirectory(tmp));
        // A reply shows that the socket in the replacement directory is really listening, not just
        // named.
        QCOMPARE(askServing(first.path()), QByteArray("ok\n"));
    }

    // One program directory reached through a link is one instance.
    void aLinkedProgramDirectoryIsTheSameInstance() {
        QTemporaryDir tmp;
        QVERIFY(QDir().mkpath(tmp.path() + "/program"));
        QVERIFY(QFile::link(tmp.path() + "/program", tmp.path() + "/linked"));
        // The second argument is the same on both sides, so equal results mean that the link and
        // the trailing slash were resolved to one program directory.
        QCOMPARE(SingleInstance::socketPath(tmp.path() + "/linked/", tmp.path()),
                 SingleInstance::socketPath(tmp.path() + "/program", tmp.path()));
        QVERIFY(SingleInstance::socketPath(tmp.path() + "/other", tmp.path()) !=
                SingleInstance::socketPath(tmp.path() + "/program", tmp.path()));
    }

    // The first instance answers a later start, also one that asks before it
    // listens; the socket is the user's alone and goes with the instance.
    void aLaterStartIsAnswered() {
        QTemporaryDir tmp;
        const QString path = SingleInstance::socketPath("/opt/morvantis", tmp.path());
        // Starts asking while no socket exists. The wait of 300 ms lets its first attempts fail
        // before the instance appears, so an answer proves that it kept trying within its 5
        // seconds.
        auto early = std::async(std::launch::async,
                                [path] { return askLocalListener(path, "activate\n", 5000); });
        QTest::qWait(300);
        {
            // The block bounds the instance's life: the checks after it need the instance to be
            // gone.
            SingleInstance first("/opt/morvantis", tmp.path());
            QSignalSpy activated(&first, &SingleInstance::activationRequested);
            QVERIFY(first.claim());
            // The mask drops the sticky and set-id bits that modeOf() includes, leaving read and
            // write for the owner.
            QCOMPARE(modeOf(path) & 0777, 0600);
            while (early.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
                QCoreApplication::processEvents();
            QCOMPARE(early.get(), QByteArray("ok\n"));
            QCOMPARE(askServing(path), QByteArray("ok\n"));
            // One activation for the early question and one for the later one.
            QCOMPARE(activated.count(), 2);
        }
        QVERIFY(!QFileInfo::exists(path));
        // Nobody listens now, so the question ends empty-handed; the wait is cut to 300 ms because
        // it will be used up in full.
        QCOMPARE(askServing(path, 300), QByteArray());
    }

    // A socket file left by a killed instance is replaced.
    void aStaleSocketIsReplaced() {
        QTemporaryDir tmp;
        const QString path = SingleInstance::socketPath("/opt/morvantis", tmp.path());
        // The temporary descriptor is closed at the end of the statement, but closing does not
        // remove the socket's file. That is the state a killed instance leaves, and the refused
        // connection on the next line confirms it.
        QVERIFY(localSocket(path, true).get() >= 0);  // bound, then closed
        QVERIFY(localSocket(path).get() < 0);         // refuses

        SingleInstance first("/opt/morvantis", tmp.path());
        QSignalSpy activated(&first, &SingleInstance::activationRequested);
        QVERIFY(first.claim());
        QCOMPARE(askServing(path), QByteArray("ok\n"));
        QCOMPARE(activated.count(), 1);
    }

    // Anything but the one short request is cut off unanswered, and the first
    // instance goes on answering.
    void aPeerThatSendsAnythingElseIsCutOff_data() {
        // The second column tells whether the peer closes its sending side. An unended request, or
        // none at all, is complete only then; the other rows can be judged from the bytes alone.
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("endsSending");
        QTest::newRow("another line") << QByteArray("activat\n") << false;
        QTest::newRow("garbage") << QByteArray("\xff\x80\x01\n") << false;
        QTest::newRow("too long, no newline") << QByteArray("activate activate") << false;
        QTest::newRow("a long stream") << QByteArray(100000, 'a') << false;
        // A correct first line does not help: what follows it makes the whole message wrong, and
        // not even one activation is counted.
        QTest::newRow("two requests") << QByteArray("activate\nactivate\n") << false;
        QTest::newRow("the request unended") << QByteArray("activate") << true;
        QTest::newRow("nothing") << QByteArray() << true;
    }
    void aPeerThatSendsAnythingElseIsCutOff() {
        QFETCH(QByteArray, sent);
        QFETCH(bool, endsSending);
        QTemporaryDir tmp;
        SingleInstance first("/opt/morvantis", tmp.path());
        QSignalSpy activated(&first, &SingleInstance::activationRequested);
        QVERIFY(first.claim());

        // Connecting works from this thread without running the event loop, since the kernel
        // queues the connection on the listening socket until the instance accepts it.
        const FileDescriptor peer = localSocket(first.path());
        QVERIFY(peer.get() >= 0);
        // A long stream fills the socket; what did not fit is cut off anyway.
        ::send(peer.get(), sent.constData(), size_t(sent.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        // Closes just the sending direction, so the peer could still receive an answer if one
        // came.
        if (endsSending)
            ::shutdown(peer.get(), SHUT_WR);
        char answer[16];
        // While the connection is open and silent, recv gives -1 with EAGAIN and QTRY_VERIFY tries
        // again, running the event loop in between so that the instance can act. The polling ends
        // on data, on an orderly close (0) or on another error such as a reset.
        ssize_t received = -1;
        QTRY_VERIFY((received = ::recv(peer.get(), answer, sizeof(answer), MSG_DONTWAIT)) >= 0 ||
                    errno != EAGAIN);
        // A positive count would be an answer. 0 and -1 are both ways of being cut off; a reset
        // can occur when the instance closes with bytes still unread.
        QVERIFY(received <= 0);  // closed without a word
        QCOMPARE(activated.count(), 0);

        // A proper request after the bad peer gets its reply, and the count of one shows that only
        // this request activated the instance.
        QCOMPARE(askServing(first.path()), QByteArray("ok\n"));
        QCOMPARE(activated.count(), 1);
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
