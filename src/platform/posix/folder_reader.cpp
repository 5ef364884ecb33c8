#include "folder_reader.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// Non-blocking, as the C library opens folders: a path that turns out to be a device must
// not hold the window.
FolderReader::FolderReader(const char* path, int base)
    : m_fd(::openat(base, path, O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC))
{
}

int FolderReader::release()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

FolderReader::~FolderReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

const dirent64* FolderReader::next()
{
    if (m_offset >= m_filled) {
        m_filled = ::getdents64(m_fd, m_buffer, sizeof m_buffer);
        m_offset = 0;
        if (m_filled <= 0) {
            if (m_filled == 0)
                errno = 0;
            m_filled = 0;
            return nullptr;
        }
    }
    const auto* entry = reinterpret_cast<const dirent64*>(m_buffer + m_offset);
    m_offset += entry->d_reclen;
    return entry;
}
