#include "copy_read_back.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Direct reads go into memory aligned to the disk's blocks; 4 KiB is as large as they come
// on common disks (and a read refused for it is made through the cache instead).
constexpr size_t kAlignment = 4096;
constexpr qint64 kPiece = qint64(4) << 20;

} // namespace

// A small copy is read into as little memory as it takes: pinning pages the read never
// fills is what a direct read of a small file costs most.
PosixCopyReadBack::PosixCopyReadBack(int file)
    : m_file(file)
    , m_flags(::fcntl(file, F_GETFL))
{
    struct stat status{};
    const qint64 size = ::fstat(file, &status) == 0 ? qint64(status.st_size) : kPiece;
    m_piece = std::clamp<qint64>((size + qint64(kAlignment)) / qint64(kAlignment) * qint64(kAlignment),
                                 qint64(kAlignment), kPiece);
    m_buffer.reset(static_cast<char*>(std::aligned_alloc(kAlignment, size_t(m_piece))));
    if (!m_buffer)
        throw std::bad_alloc();
    m_direct = m_flags >= 0 && ::fcntl(m_file, F_SETFL, m_flags | O_DIRECT) == 0;
    if (!m_direct)
        readThroughTheCache();
}

PosixCopyReadBack::~PosixCopyReadBack()
{
    if (m_direct)
        ::fcntl(m_file, F_SETFL, m_flags);
}

// Only clean pages are dropped: the copy's data was flushed, so all of its pages are clean.
void PosixCopyReadBack::readThroughTheCache()
{
    if (m_direct)
        ::fcntl(m_file, F_SETFL, m_flags);
    m_direct = false;
    ::posix_fadvise(m_file, 0, 0, POSIX_FADV_DONTNEED);
    ::posix_fadvise(m_file, 0, 0, POSIX_FADV_SEQUENTIAL);
}

// A file system may refuse direct reads only when they come (with EINVAL): then the rest is
// read through the cache, from where the refused read began.
QByteArrayView PosixCopyReadBack::next()
{
    for (;;) {
        const ssize_t got = ::pread(m_file, m_buffer.get(), size_t(m_piece), off_t(m_at));
        if (got >= 0) {
            m_at += got;
            return {m_buffer.get(), qsizetype(got)};
        }
        if (errno == EINVAL && m_direct)
            readThroughTheCache();
        else if (errno != EINTR)
            throw CopyError(CopySide::Target, errno);
    }
}

PosixStandingFile::PosixStandingFile(Descriptor file)
    : m_file(std::move(file))
    , m_buffer(qsizetype(1) << 20, Qt::Uninitialized)
{}

QByteArrayView PosixStandingFile::next()
{
    for (;;) {
        const ssize_t got = ::pread(m_file.get(), m_buffer.data(), size_t(m_buffer.size()), off_t(m_at));
        if (got >= 0) {
            m_at += got;
            return {m_buffer.constData(), qsizetype(got)};
        }
        if (errno != EINTR)
            throw CopyError(CopySide::Target, errno);
    }
}
