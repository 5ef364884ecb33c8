#include "copy_read_back.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

[[noreturn]] void failTarget(int error = errno)
{
    throw CopyError(CopySide::Target, error);
}

Descriptor openFolder(const QByteArray& folder)
{
    Descriptor opened(::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!opened.isOpen())
        failTarget();
    return opened;
}

FileIdentity identityOf(const struct stat& status)
{
    return {quint64(status.st_dev), quint64(status.st_ino)};
}

} // namespace

// Only clean pages are dropped: the disk was flushed, so all of the copy's are clean now.
// Whatever else stands at the name (a pipe put there meanwhile) is opened without waiting.
PosixCopyReadBack::PosixCopyReadBack(const QByteArray& folder, const QByteArray& name)
{
    const Descriptor in = openFolder(folder);
    m_file.reset(::openat(in.get(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    struct stat status{};
    if (!m_file.isOpen() || ::fstat(m_file.get(), &status) != 0)
        failTarget();
    m_identity = identityOf(status);
    if (S_ISREG(status.st_mode))
        ::posix_fadvise(m_file.get(), 0, 0, POSIX_FADV_DONTNEED);
    ::posix_fadvise(m_file.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
}

qint64 PosixCopyReadBack::read(char* buffer, qint64 length)
{
    for (;;) {
        const ssize_t got = ::read(m_file.get(), buffer, size_t(length));
        if (got >= 0)
            return got;
        if (errno != EINTR)
            failTarget();
    }
}

void removeCopyIfStill(const QByteArray& folder, const QByteArray& name, const FileIdentity& file)
{
    const Descriptor in = openFolder(folder);
    struct stat status{};
    if (::fstatat(in.get(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return;
        failTarget();
    }
    if (identityOf(status) == file && ::unlinkat(in.get(), name.constData(), 0) != 0 && errno != ENOENT)
        failTarget();
}
