/*
 * Builds a scratch file system with outside tools, mounts it on a temporary folder and takes it
 * down when the object goes. A step that fails leaves its reason in m_why and the object comes
 * back unmounted, so callers ask mounted() first. image() and fuse() share made() for the
 * formatted image file, and the destructor undoes what the fields record, so a half-finished
 * attempt is cleared up too.
 */
#include "scratch_mount.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

ScratchMount ScratchMount::tmpfs(qint64 bytes)
{
    ScratchMount mount;
    if (::geteuid() != 0) {
        mount.m_why = QStringLiteral("mounting a file system needs root");
        return mount;
    }
    mount.m_mounted = mount.runs(QStringLiteral("mount"),
                                 {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                  QStringLiteral("size=%1").arg(bytes), QStringLiteral("scratch"),
                                  mount.path()});
    return mount;
}

ScratchMount ScratchMount::image(const QString& type, qint64 bytes, const QStringList& options)
{
    ScratchMount mount;
    // The && keeps the reason made() gave: mount is not tried, so runs() cannot write over m_why.
    mount.m_mounted = mount.made(type, bytes, options)
                      && mount.runs(QStringLiteral("mount"),
                                    {QStringLiteral("-o"), QStringLiteral("loop"), mount.m_image, mount.path()});
    return mount;
}

ScratchMount ScratchMount::fuse(const QString& type, const QString& driver, qint64 bytes)
{
    ScratchMount mount;
    if (!mount.made(type, bytes, {}))
        return mount;
    if (QStandardPaths::findExecutable(driver, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                                QStringLiteral("/sbin"), QStringLiteral("/bin")})
            .isEmpty()) {
        mount.m_why = driver + QStringLiteral(" is not installed");
        return mount;
    }
    // Not done through runs(), since the output is needed: --show prints the chosen device, as
    // /dev/loop0 and a line end, which trimmed() drops.
    QProcess loop;
    loop.start(QStringLiteral("losetup"), {QStringLiteral("--find"), QStringLiteral("--show"), mount.m_image});
    if (!loop.waitForFinished(60000) || loop.exitCode() != 0) {
        mount.m_why = QStringLiteral("no loop device: ") + QString::fromLocal8Bit(loop.readAllStandardError());
        return mount;
    }
    mount.m_loopDevice = QString::fromLocal8Bit(loop.readAllStandardOutput()).trimmed();
    mount.m_mounted = mount.runs(driver, {mount.m_loopDevice, mount.path()});
    return mount;
}

// Each kind's mkfs is quiet in its own way.
bool ScratchMount::made(const QString& type, qint64 bytes, const QStringList& options)
{
    const QString mkfs = QStringLiteral("mkfs.") + type;
    if (::geteuid() != 0) {
        m_why = QStringLiteral("mounting a file system needs root");
        return false;
    }
    if (QStandardPaths::findExecutable(mkfs, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")}).isEmpty()) {
        m_why = mkfs + QStringLiteral(" is not installed");
        return false;
    }
    // Beside the folder, as /tmp/x.img for /tmp/x, so that the mount does not cover it.
    m_image = path() + QStringLiteral(".img");
    QFile image(m_image);
    if (!image.open(QIODevice::WriteOnly) || !image.resize(bytes)) {
        m_why = QStringLiteral("no room for the image");
        return false;
    }
    image.close();
    // For ntfs this gives -q -F -f, then the options, then the image; -F makes mkfs take a plain
    // file instead of a device.
    QStringList quiet{QStringLiteral("-q")};
    if (type == QStringLiteral("vfat") || type == QStringLiteral("exfat"))
        quiet.clear();
    if (type == QStringLiteral("ntfs"))
        quiet << QStringLiteral("-F") << QStringLiteral("-f");
    return runs(QStringLiteral("/usr/sbin/") + mkfs, quiet + options + QStringList{m_image});
}

// The source must have nothing left to undo, or its destructor would unmount what the new object
// holds: its flag turns false and its strings empty.
ScratchMount::ScratchMount(ScratchMount&& other) noexcept
    : m_folder(std::move(other.m_folder))
    , m_image(std::move(other.m_image))
    , m_loopDevice(std::move(other.m_loopDevice))
    , m_mounted(std::exchange(other.m_mounted, false))
    , m_why(std::move(other.m_why))
{}

// Unmounting comes first, as a mounted device stays in use, then the device, then the image behind
// it; m_folder removes its folder after this body.
ScratchMount::~ScratchMount()
{
    if (m_mounted)
        QProcess::execute(QStringLiteral("umount"), {m_folder.path()});
    if (!m_loopDevice.isEmpty())
        QProcess::execute(QStringLiteral("losetup"), {QStringLiteral("--detach"), m_loopDevice});
    if (!m_image.isEmpty())
        QFile::remove(m_image);
}

bool ScratchMount::runs(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Not starting, running past 60 seconds, crashing and a non-zero exit all count as failure.
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0)
        return true;
    const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    m_why = program + QStringLiteral(" failed: ") + (said.isEmpty() ? process.errorString() : said);
    return false;
}
