#include "copy_read_back.h"

#include <cerrno>
#include <new>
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

// Direct reads go into memory aligned to the disk's blocks; 4 KiB is as large as they come
// on common disks (and a read refused for it is made through the cache instead).
constexpr size_t kAlignment = 4096;
constexpr qint64 kPiece = qint64(4) << 20;

FileIdentity identityOf(const struct stat& status)
{
    return {quint64(status.st_dev), quint64(status.st_ino)};
}

} // namespace

// Whatever else stands at the name (a pipe put there meanwhile) is opened without waiting.
PosixCopyReadBack::PosixCopyReadBack(const QByteArray& folder, const QByteArray& name)
{
    const Descriptor in = openFolder(folder);
    const int flags = O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    m_file.reset(::openat(in.get(), name.constData(), flags | O_DIRECT));
    const bool direct = m_file.isOpen() || errno != EINVAL;
    if (!direct)
        m_file.reset(::openat(in.get(), name.constData(), flags));
    struct stat status{};
    if (!m_file.isOpen() || ::fstat(m_file.get(), &status) != 0)
        failTarget();
    m_identity = identityOf(status);
    m_buffer.reset(static_cast<char*>(std::aligned_alloc(kAlignment, kPiece)));
    if (!m_buffer)
        throw std::bad_alloc();
    if (!direct)
        readThroughTheCache();
}

// Only clean pages are dropped: the disk was flushed, so all of the copy's are clean now.
void PosixCopyReadBack::readThroughTheCache()
{
    m_direct = false;
    ::fcntl(m_file.get(), F_SETFL, ::fcntl(m_file.get(), F_GETFL) & ~O_DIRECT);
    ::posix_fadvise(m_file.get(), 0, 0, POSIX_FADV_DONTNEED);
    ::posix_fadvise(m_file.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
}

// A file system may refuse direct reads only when they come (with EINVAL): then the rest is
// read through the cache, from where the refused read began.
QByteArrayView PosixCopyReadBack::next()
{
    for (;;) {
        const ssize_t got = ::read(m_file.get(), m_buffer.get(), size_t(kPiece));
        if (got >= 0)
            return {m_buffer.get(), qsizetype(got)};
        if (errno == EINVAL && m_direct)
            readThroughTheCache();
        else if (errno != EINTR)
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
