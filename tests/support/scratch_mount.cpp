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

ScratchMount ScratchMount::image(const QString& type, qint64 bytes)
{
    ScratchMount mount;
    const QString mkfs = QStringLiteral("mkfs.") + type;
    if (::geteuid() != 0) {
        mount.m_why = QStringLiteral("mounting a file system needs root");
        return mount;
    }
    if (QStandardPaths::findExecutable(mkfs, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")}).isEmpty()) {
        mount.m_why = mkfs + QStringLiteral(" is not installed");
        return mount;
    }
    mount.m_image = mount.path() + QStringLiteral(".img");
    QFile image(mount.m_image);
    if (!image.open(QIODevice::WriteOnly) || !image.resize(bytes)) {
        mount.m_why = QStringLiteral("no room for the image");
        return mount;
    }
    image.close();
    // mkfs.vfat is quiet already and knows no -q.
    const QStringList quiet = type == QStringLiteral("vfat") ? QStringList() : QStringList{QStringLiteral("-q")};
    mount.m_mounted = mount.runs(QStringLiteral("/usr/sbin/") + mkfs, quiet + QStringList{mount.m_image})
                      && mount.runs(QStringLiteral("mount"),
                                    {QStringLiteral("-o"), QStringLiteral("loop"), mount.m_image, mount.path()});
    return mount;
}

ScratchMount::ScratchMount(ScratchMount&& other) noexcept
    : m_folder(std::move(other.m_folder))
    , m_image(std::move(other.m_image))
    , m_mounted(std::exchange(other.m_mounted, false))
    , m_why(std::move(other.m_why))
{}

ScratchMount::~ScratchMount()
{
    if (m_mounted)
        QProcess::execute(QStringLiteral("umount"), {m_folder.path()});
    if (!m_image.isEmpty())
        QFile::remove(m_image);
}

bool ScratchMount::runs(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0)
        return true;
    const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    m_why = program + QStringLiteral(" failed: ") + (said.isEmpty() ? process.errorString() : said);
    return false;
}
