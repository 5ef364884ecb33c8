#pragma once

#include <dirent.h>
#include <fcntl.h>

#include <cstddef>
#include <sys/types.h>

/// Reads a folder's entries straight from the kernel. The C library's folder stream also
/// asks for the folder's details on opening and allocates a buffer, for every folder of a
/// walk that may read thousands of them.
class FolderReader
{
public:
    /// Opens the folder at `path`, relative to the open folder `base` when it is given;
    /// isOpen() and errno say whether that worked.
    explicit FolderReader(const char* path, int base = AT_FDCWD);
    ~FolderReader();
    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    /// Hands the open folder over to the caller, who closes it.
    int release();

    /// The next entry ("." and ".." included), or null at the end and on a read failure;
    /// errno is 0 at the end.
    const dirent64* next();

private:
    int m_fd;
    ssize_t m_filled = 0;
    ssize_t m_offset = 0;
    alignas(dirent64) std::byte m_buffer[32 * 1024];
};
