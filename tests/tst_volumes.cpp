// SPDX-License-Identifier: GPL-3.0-or-later

#include <unistd.h>

#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include "core/platform/linux/LinuxVolumes.h"
#include "core/platform/linux/MountTable.h"
#include "support/WriteFaults.h"

using namespace mv;

namespace {

// Lines in the layout of /proc/self/mountinfo: after the lone "-" come the file system, the source
// and the super options, and before it a varying number of optional fields, such as "shared:12" or
// none. The doubled backslash leaves the text \040, the octal escape for a blank. /home is mounted
// twice, and one line cannot be parsed.
const QByteArray SampleMountInfo =
    "21 27 0:20 / /proc rw,relatime shared:12 - proc proc rw\n"
    "27 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw,discard\n"
    "30 27 8:17 / /media/My\\040Stick rw,nosuid master:3 - vfat /dev/sdb1 rw,uid=1000\n"
    "31 27 8:2 / /home rw,relatime - ext4 /dev/sda2 rw\n"
    "32 27 0:40 / /tmp rw - tmpfs tmpfs rw\n"
    "33 27 0:41 / /mnt/share rw - cifs //server/share rw\n"
    "34 27 0:42 / /home rw - tmpfs tmpfs rw\n"
    "garbage line\n"
    "35 27 7:0 / /snap/core/1 ro - squashfs /dev/loop0 ro\n";

}  // namespace

// Goes from pure functions to the running system: the mount table is parsed from text and reduced
// to drives, mounts are classified with block facts handed in, and those facts are read from a
// made-up sysfs tree. The last two tests ask LinuxVolumes about the machine itself, so they
// compare with QStorageInfo or with a volume mounted for the purpose instead of fixed answers.
class VolumesTest : public QObject {
    Q_OBJECT

  private slots:
    void parsesMountInfo() {
        const QList<MountEntry> entries = parseMountInfo(SampleMountInfo);
        // Nine lines less the garbage one. The squashfs line comes after the garbage, so a bad
        // line is dropped without ending the parse.
        QCOMPARE(entries.size(), 8);
        QCOMPARE(entries[2].mountPoint, QStringLiteral("/media/My Stick"));
        QCOMPARE(entries[2].fileSystem, QStringLiteral("vfat"));
        QCOMPARE(entries[2].source, QStringLiteral("/dev/sdb1"));
        QCOMPARE(entries[2].major, 8u);
        QCOMPARE(entries[2].minor, 17u);
        QCOMPARE(entries[5].source, QStringLiteral("//server/share"));
    }

    // One drive per mount point, the latest mount over a point winning,
    // ordered by path.
    void drivesAreMountPointsInPathOrder() {
        // Eight entries become seven drives, because the two mounts on /home fall together.
        const QList<MountEntry> drives = drivesOf(parseMountInfo(SampleMountInfo));
        QStringList points;
        for (const MountEntry& e : drives)
            points << e.mountPoint;
        // Kernel file systems such as /proc stay in the list; they are told apart by their type,
        // not left out here.
        QCOMPARE(points, (QStringList{"/", "/home", "/media/My Stick", "/mnt/share", "/proc",
                                      "/snap/core/1", "/tmp"}));
        // Index 1 is /home, where the tmpfs line comes after the ext4 line and so hides it.
        QCOMPARE(drives[1].fileSystem, QStringLiteral("tmpfs"));
    }

    // The removable flag decides between Fixed and Removable for disk file systems such as ext4.
    // Overlay and iso9660 are given the flag as well and must keep the type their name implies.
    void classifiesMounts_data() {
        QTest::addColumn<QString>("fileSystem");
        QTest::addColumn<bool>("removableDisk");
        QTest::addColumn<int>("type");
        QTest::newRow("ext4 on a fixed disk") << "ext4" << false << int(DriveType::Fixed);
        QTest::newRow("ext4 on a USB disk") << "ext4" << true << int(DriveType::Removable);
        QTest::newRow("vfat stick") << "vfat" << true << int(DriveType::Removable);
        QTest::newRow("overlay") << "overlay" << true << int(DriveType::Fixed);
        QTest::newRow("nfs") << "nfs4" << false << int(DriveType::Remote);
        QTest::newRow("sshfs") << "fuse.sshfs" << false << int(DriveType::Remote);
        QTest::newRow("CD") << "iso9660" << true << int(DriveType::CdRom);
        QTest::newRow("snap") << "squashfs" << false << int(DriveType::CdRom);
        QTest::newRow("tmpfs") << "tmpfs" << false << int(DriveType::RamDisk);
        QTest::newRow("proc") << "proc" << false << int(DriveType::Unknown);
        QTest::newRow("cgroup2") << "cgroup2" << false << int(DriveType::Unknown);
    }
    void classifiesMounts() {
        QFETCH(QString, fileSystem);
        QFETCH(bool, removableDisk);
        QFETCH(int, type);
        MountEntry e;
        e.fileSystem = fileSystem;
        // The lambda takes the place of the sysfs lookup and ignores its entry, so the result
        // depends on the file system name and the flag alone.
        QCOMPARE(
            int(classifyMount(e, [&](const MountEntry&) { return BlockFacts{removableDisk}; })),
            type);
    }

    // A sysfs tree as the kernel lays it out: /sys/dev/block holds relative
    // links into /sys/devices, a partition's directory lies inside its disk's,
    // and only the disk says whether it is removable.
    void blockFactsFollowTheDeviceLink_data() {
        QTest::addColumn<QByteArray>("device");  // below devices/
        QTest::addColumn<bool>("partition");
        QTest::addColumn<QByteArray>("removableFlag");  // of the disk
        QTest::addColumn<bool>("removable");
        QTest::newRow("fixed disk")
            << QByteArray("pci0/virtio1/block/vda") << false << QByteArray("0\n") << false;
        QTest::newRow("partition of a fixed disk")
            << QByteArray("pci0/ata1/block/sda/sda2") << true << QByteArray("0\n") << false;
        QTest::newRow("partition of a card reader")
            << QByteArray("pci0/mmc0/block/mmcblk0/mmcblk0p1") << true << QByteArray("1\n") << true;
        // The disk's flag says 0, yet the expected answer is removable: what counts here is the
        // usb part in the device's path.
        QTest::newRow("disk on USB saying it is fixed")
            << QByteArray("pci0/usb2/2-1/host6/block/sdb") << false << QByteArray("0\n") << true;
    }
    void blockFactsFollowTheDeviceLink() {
        QFETCH(QByteArray, device);
        QFETCH(bool, partition);
        QFETCH(QByteArray, removableFlag);
        QFETCH(bool, removable);
        QTemporaryDir sys;
        const QByteArray root = QFile::encodeName(sys.path());
        const QByteArray deviceDir = root + "/devices/" + device;
        // A partition's parent directory is its disk, so ".../block/sda/sda2" gives
        // ".../block/sda".
        const QByteArray diskDir =
            partition ? deviceDir.left(deviceDir.lastIndexOf('/')) : deviceDir;
        QVERIFY(QDir().mkpath(QFile::decodeName(deviceDir)));
        QVERIFY(QDir().mkpath(QFile::decodeName(root + "/dev/block")));
        auto write = [](const QByteArray& path, const QByteArray& text) {
            QFile f(QFile::decodeName(path));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        };
        write(diskDir + "/removable", removableFlag);
        write(deviceDir + "/size", "2097152\n");
        if (partition) {
            write(deviceDir + "/partition", "2\n");
            // The partition gets the opposite of its disk's flag, so reading the flag from the
            // wrong directory turns the answer round and fails the row.
            write(deviceDir + "/removable", removableFlag == "1\n" ? "0\n" : "1\n");
        }
        // The link lies in dev/block, so two steps up lead back to the root of the made-up tree.
        const QByteArray link = "../../devices/" + device;
        QCOMPARE(::symlink(link.constData(), (root + "/dev/block/8:2").constData()), 0);
        QCOMPARE(sysfsBlockFacts(root, 8, 2).removable, removable);
        // The size file counts sectors of 512 bytes: 2097152 * 512 = 1073741824, which is 1 << 30.
        QCOMPARE(sysfsBlockFacts(root, 8, 2).bytes, qint64(1) << 30);
        // A device sysfs does not know is taken for a fixed one.
        QCOMPARE(sysfsBlockFacts(root, 8, 3).removable, false);
    }

    void longestPrefixGoesByWholeComponents_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("volume");
        QTest::newRow("root itself") << "/"
                                     << "/";
        QTest::newRow("below root") << "/usr/lib"
                                    << "/";
        QTest::newRow("mount point") << "/home"
                                     << "/home";
        QTest::newRow("below mount point") << "/home/user/x"
                                           << "/home";
        // "/home2/x" begins with the text "/home" but not with that component, so it falls back to
        // the root.
        QTest::newRow("same prefix, other name") << "/home2/x"
                                                 << "/";
        // Both /media/usb and /media/usb/disk lie above this path; the longer one must win.
        QTest::newRow("nested mount") << "/media/usb/disk/a"
                                      << "/media/usb/disk";
    }
    void longestPrefixGoesByWholeComponents() {
        QFETCH(QString, path);
        QFETCH(QString, volume);
        const QStringList points{"/", "/home", "/media/usb", "/media/usb/disk"};
        QCOMPARE(longestMountPrefix(points, path), volume);
    }

    // The system's own mount table, read by the real service.
    void realVolumes() {
        LinuxVolumes volumes;
        const QList<Volume> list = volumes.volumes();
        QVERIFY(!list.isEmpty());
        QCOMPARE(list.first().root, QStringLiteral("/"));
        // A failure turns into 0 through valueOr and so fails the check too.
        QVERIFY(volumes.allocationUnit(QStringLiteral("/")).valueOr(0) > 0);
        QTemporaryDir tmp;
        QCOMPARE(volumes.volumeOf(tmp.path()), QStorageInfo(tmp.path()).rootPath());
        // The temporary directory lies on a volume without being a mount point. volumeOf accepts
        // such a path; allocationUnit and driveType want the mount point itself.
        QCOMPARE(volumes.allocationUnit(tmp.path()).failure().code, Err::DeviceUnavailable);
        QCOMPARE(volumes.driveType(tmp.path()), DriveType::NoRootDir);
    }

    // One service for a whole run: a volume mounted after its first answer,
    // and taken away again, is seen each time.
    void mountsDuringARunAreSeen() {
        LinuxVolumes volumes;
        QTemporaryDir tmp;
        // The kernel lists mount points with their links resolved, so the path is made canonical
        // before it is compared with them.
        const QString point = QFileInfo(tmp.path()).canonicalFilePath() + "/mnt";
        QVERIFY(QDir().mkpath(point));
        // Asked before the mount, so that a mount table kept from this first answer would show up
        // below.
        QCOMPARE(volumes.driveType(point), DriveType::NoRootDir);
        {
            test::SmallVolume volume(point);
            // Mounting can be refused to the user running the tests; the test is then skipped with
            // the reason.
            if (!volume.mounted())
                QSKIP(qPrintable(volume.whyNot()));
            QCOMPARE(volumes.driveType(point), DriveType::RamDisk);
            QCOMPARE(volumes.volumeOf(point + "/a"), point);
        }
        // The volume is gone with its scope, so the point is a plain directory again and paths
        // below it belong to the volume that holds the temporary directory.
        QCOMPARE(volumes.driveType(point), DriveType::NoRootDir);
        QCOMPARE(volumes.volumeOf(point + "/a"), QStorageInfo(tmp.path()).rootPath());
    }
};

QTEST_GUILESS_MAIN(VolumesTest)
#include "tst_volumes.moc"
