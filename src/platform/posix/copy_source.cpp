#include "copy_source.h"

#include "access_list.h"

#include <QList>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

void refuseAllButFiles(const struct stat& st)
{
    if (S_ISREG(st.st_mode))
        return;
    if (S_ISFIFO(st.st_mode))
        throw CopyError::notAFile(CopyError::Kind::NamedPipe);
    if (S_ISSOCK(st.st_mode))
        throw CopyError::notAFile(CopyError::Kind::Socket);
    if (S_ISDIR(st.st_mode))
        throw CopyError::notAFile(CopyError::Kind::Folder);
    throw CopyError::notAFile(CopyError::Kind::Device);
}

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Files of these file systems are made as they are read: the size they show (0 in /proc,
// 4,096 in /sys) says nothing of what reading gives. None of them lies on a disk, so a file
// on one (a device number of a real device) is not asked about.
bool contentMadeOnReading(int fd, dev_t device)
{
    struct statfs fs{};
    if (major(device) != 0 || ::fstatfs(fd, &fs) != 0)
        return false;
    switch (fs.f_type) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

[[noreturn]] void failSource()
{
    throw CopyError(CopySide::Source, errno);
}

// An attribute's value; empty when the file has none or it cannot be read.
QByteArray attributeOf(int fd, const char* name)
{
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
        if (size <= 0)
            return {};
        QByteArray value(size, Qt::Uninitialized);
        const ssize_t got = ::fgetxattr(fd, name, value.data(), size_t(value.size()));
        if (got >= 0)
            return value.left(got);
        if (errno != ERANGE) // grown since it was measured: measure again
            return {};
    }
}

QList<QByteArray> attributeNames(int fd)
{
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size <= 0)
            return {};
        QByteArray names(size, Qt::Uninitialized);
        const ssize_t got = ::flistxattr(fd, names.data(), size_t(names.size()));
        if (got >= 0) {
            names.truncate(got);
            if (names.endsWith('\0'))
                names.chop(1);
            return names.split('\0');
        }
        if (errno != ERANGE)
            return {};
    }
}

// What a look at the path found, as the system gives it.
struct stat statusOf(const FileStamp& stamp)
{
    constexpr qint64 kSecondNs = 1'000'000'000;
    struct stat status{};
    status.st_dev = dev_t(stamp.identity.device);
    status.st_ino = ino_t(stamp.identity.inode);
    status.st_mode = S_IFREG | mode_t(stamp.permissions);
    status.st_size = off_t(stamp.size);
    status.st_blocks = blkcnt_t(stamp.allocated / 512);
    status.st_mtim = {time_t(stamp.modifiedNs / kSecondNs), long(stamp.modifiedNs % kSecondNs)};
    status.st_ctim = {time_t(stamp.changedNs / kSecondNs), long(stamp.changedNs % kSecondNs)};
    return status;
}

} // namespace

// Opening a device can have effects of its own, and a pipe opened for reading waits for a
// writer: a path is looked at before it is opened, by the look that decided the copy where
// there was one. It is opened without waiting all the same, in case something else stands
// there by then.
PosixCopySource::PosixCopySource(const QByteArray& path, const std::optional<FileStamp>& judged)
    : m_path(path)
{
    if (!judged || !judged->regular) {
        lookAtPath();
        return;
    }
    m_fd.reset(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!m_fd.isOpen())
        failSource();
    m_opened = statusOf(*judged);
    m_streamed = m_opened.st_size == 0 || contentMadeOnReading(m_fd.get(), m_opened.st_dev);
}

void PosixCopySource::lookAtPath()
{
    struct stat st{};
    if (::stat(m_path.constData(), &st) != 0)
        failSource();
    refuseAllButFiles(st);
    m_fd.reset(::open(m_path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!m_fd.isOpen() || ::fstat(m_fd.get(), &m_opened) != 0)
        failSource();
    refuseAllButFiles(m_opened);
    m_streamed = m_opened.st_size == 0 || contentMadeOnReading(m_fd.get(), m_opened.st_dev);
}

FileIdentity PosixCopySource::identity() const
{
    return {quint64(m_opened.st_dev), quint64(m_opened.st_ino)};
}

qint64 PosixCopySource::read(qint64 offset, char* buffer, qint64 length)
{
    for (;;) {
        const ssize_t got = ::pread(m_fd.get(), buffer, size_t(length), off_t(offset));
        if (got >= 0)
            return got;
        if (errno != EINTR)
            failSource();
    }
}

// Only explicit offsets are used on the descriptor, so moving its position here is harmless
// to other threads copying from it.
std::optional<DataRegion> PosixCopySource::nextData(qint64 offset)
{
    constexpr qint64 kToTheEnd = LLONG_MAX;
    if (streamed())
        return DataRegion{offset, kToTheEnd};
    // A file with blocks for all of its size has no holes to look for; should it grow
    // meanwhile, checkUnchanged() says so.
    if (qint64(m_opened.st_blocks) * 512 >= m_opened.st_size) {
        if (offset >= m_opened.st_size)
            return std::nullopt;
        return DataRegion{offset, m_opened.st_size};
    }
    const off_t data = ::lseek(m_fd.get(), off_t(offset), SEEK_DATA);
    if (data < 0)
        return errno == ENXIO ? std::nullopt : std::optional(DataRegion{offset, kToTheEnd});
    const off_t hole = ::lseek(m_fd.get(), data, SEEK_HOLE);
    return DataRegion{data, hole < 0 ? kToTheEnd : hole};
}

// A writer can put the modification time back; the change time records that too, and with
// it a link made or removed and attributes changed. The file is the one opened, which may
// not be the one the copy was decided on.
CopySource::Look PosixCopySource::checkUnchanged()
{
    struct stat now{};
    if (::fstat(m_fd.get(), &now) != 0 || now.st_size != m_opened.st_size
        || !sameTime(now.st_mtim, m_opened.st_mtim) || now.st_dev != m_opened.st_dev
        || now.st_ino != m_opened.st_ino || !S_ISREG(now.st_mode))
        throw CopyError::sourceChanged();
    return sameTime(now.st_ctim, m_opened.st_ctim) ? Look::Unchanged : Look::ChangeTimeMoved;
}

// A lock rather than a once-flag: the C library wakes the waiters of a once-flag through the
// kernel every time, waiting or not, and this is asked once per source.
const CopiedAttributes& PosixCopySource::attributes()
{
    const std::lock_guard lock(m_attributesMutex);
    if (!m_attributesRead) {
        for (const QByteArray& name : attributeNames(m_fd.get())) {
            if (name == kAccessListAttribute)
                m_attributes.accessList = attributeOf(m_fd.get(), kAccessListAttribute);
            else if (name.startsWith("user."))
                m_attributes.user.emplace_back(name, attributeOf(m_fd.get(), name.constData()));
        }
        m_attributesRead = true;
    }
    return m_attributes;
}
