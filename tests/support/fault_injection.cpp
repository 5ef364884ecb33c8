// Loaded with LD_PRELOAD into a child process, this library makes the faults a disk cannot
// be asked for: read and write errors, writes that make no progress or little, a source
// that ends early, slow writes, and file systems without kernel copies or unnamed files.
//
// Settings, from the environment:
//   TRESSALINE_FAULT_SOURCE   a piece of a path: files opened for reading whose path holds it
//                             are the source the read faults apply to
//   TRESSALINE_FAULT_READ     eio-after:N | end-after:N | slow:MS (errors / end of file once
//                             N bytes of the source were read, or each read of it slowed)
//   TRESSALINE_FAULT_WRITE    eio-after:N | zero | short | slow:MS | flip-at:N (applies to
//                             every file opened for writing; flip-at changes the byte at
//                             offset N on its way to the disk, and says nothing)
//   TRESSALINE_FAULT_NO_KERNEL_COPY  1: no clones and no kernel copies
//   TRESSALINE_FAULT_NO_UNNAMED      1: no files without names
//   TRESSALINE_FAULT_FLUSH    eio: flushing a file system (syncfs) or a file (fdatasync, fsync)
//                             reports an I/O error
//   TRESSALINE_FAULT_READ_LOG a file: the bytes read from the source are added up in it at exit

// The C library's checked inline versions of pread and pwrite would clash with the ones
// this library puts in their place.
#undef _FORTIFY_SOURCE

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kMaxFd = 65536;
std::atomic<bool> g_isSource[kMaxFd];
std::atomic<bool> g_isTarget[kMaxFd];
std::atomic<long long> g_sourceBytes{0};
std::atomic<long long> g_targetBytes{0};

const char* setting(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

long long numberAfter(const char* text, const char* prefix)
{
    const size_t length = std::strlen(prefix);
    return std::strncmp(text, prefix, length) == 0 ? std::atoll(text + length) : -1;
}

template <typename Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void remember(int fd, const char* path, int flags)
{
    if (fd < 0 || fd >= kMaxFd)
        return;
    const char* source = setting("TRESSALINE_FAULT_SOURCE");
    g_isSource[fd] = *source && path && std::strstr(path, source) && (flags & O_ACCMODE) == O_RDONLY;
    g_isTarget[fd] = (flags & O_ACCMODE) != O_RDONLY;
}

bool noUnnamedFiles(int flags)
{
    return (flags & O_TMPFILE) == O_TMPFILE && std::strcmp(setting("TRESSALINE_FAULT_NO_UNNAMED"), "1") == 0;
}

// How much of a read of `length` at the source may go ahead: -1 for an error, 0 for the end.
// A read that reaches the point of an error stops short of it, as a disk's does.
ssize_t readAllowance(int fd, size_t length)
{
    if (fd < 0 || fd >= kMaxFd || !g_isSource[fd])
        return ssize_t(length);
    const char* mode = setting("TRESSALINE_FAULT_READ");
    if (long long pause = numberAfter(mode, "slow:"); pause >= 0)
        usleep(useconds_t(pause * 1000));
    const long long done = g_sourceBytes;
    long long limit = numberAfter(mode, "eio-after:");
    if (limit >= 0 && done >= limit) {
        errno = EIO;
        return -1;
    }
    if (limit < 0)
        limit = numberAfter(mode, "end-after:");
    if (limit >= 0)
        return ssize_t(std::max(0LL, std::min<long long>(limit - done, (long long)length)));
    return ssize_t(length);
}

// How much of a write of `length` may go ahead: -1 for an error.
ssize_t writeAllowance(int fd, size_t length)
{
    if (fd < 0 || fd >= kMaxFd || !g_isTarget[fd])
        return ssize_t(length);
    const char* mode = setting("TRESSALINE_FAULT_WRITE");
    if (long long limit = numberAfter(mode, "eio-after:"); limit >= 0) {
        if (g_targetBytes >= limit) {
            errno = EIO;
            return -1;
        }
        length = size_t(std::min<long long>(limit - g_targetBytes, (long long)length));
    }
    if (long long pause = numberAfter(mode, "slow:"); pause >= 0)
        usleep(useconds_t(pause * 1000));
    if (std::strcmp(mode, "zero") == 0)
        return 0;
    if (std::strcmp(mode, "short") == 0)
        return ssize_t(std::min<size_t>(length, 7));
    return ssize_t(length);
}

void countRead(int fd, ssize_t got)
{
    if (got > 0 && fd >= 0 && fd < kMaxFd && g_isSource[fd])
        g_sourceBytes += got;
}

struct ReadLog
{
    ~ReadLog()
    {
        const char* path = setting("TRESSALINE_FAULT_READ_LOG");
        if (FILE* log = *path ? std::fopen(path, "a") : nullptr) {
            std::fprintf(log, "%lld\n", g_sourceBytes.load());
            std::fclose(log);
        }
    }
} g_readLog;

// A call that flushes gives the set error, or goes on to the real one.
int flushOrFail(const char* call, int fd)
{
    if (std::strcmp(setting("TRESSALINE_FAULT_FLUSH"), "eio") == 0) {
        errno = EIO;
        return -1;
    }
    return next<int (*)(int)>(call)(fd);
}

} // namespace

extern "C" {

int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const auto mode = mode_t(va_arg(arguments, int));
    va_end(arguments);
    const int fd = next<int (*)(const char*, int, mode_t)>("open64")(path, flags, mode);
    remember(fd, path, flags);
    return fd;
}

int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const auto mode = mode_t(va_arg(arguments, int));
    va_end(arguments);
    const int fd = next<int (*)(const char*, int, mode_t)>("open")(path, flags, mode);
    remember(fd, path, flags);
    return fd;
}

int openat64(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const auto mode = mode_t(va_arg(arguments, int));
    va_end(arguments);
    if (noUnnamedFiles(flags)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const int fd = next<int (*)(int, const char*, int, mode_t)>("openat64")(folder, path, flags, mode);
    remember(fd, path, flags);
    return fd;
}

int openat(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const auto mode = mode_t(va_arg(arguments, int));
    va_end(arguments);
    if (noUnnamedFiles(flags)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    const int fd = next<int (*)(int, const char*, int, mode_t)>("openat")(folder, path, flags, mode);
    remember(fd, path, flags);
    return fd;
}

ssize_t pread64(int fd, void* buffer, size_t length, off_t offset)
{
    const ssize_t allowed = readAllowance(fd, length);
    if (allowed <= 0)
        return allowed;
    const ssize_t got = next<ssize_t (*)(int, void*, size_t, off_t)>("pread64")(fd, buffer, size_t(allowed), offset);
    countRead(fd, got);
    return got;
}

ssize_t pread(int fd, void* buffer, size_t length, off_t offset)
{
    return pread64(fd, buffer, length, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t length, off_t offset)
{
    const ssize_t allowed = writeAllowance(fd, length);
    if (allowed <= 0)
        return allowed;
    const auto write = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    const long long flip = numberAfter(setting("TRESSALINE_FAULT_WRITE"), "flip-at:");
    if (fd >= 0 && fd < kMaxFd && g_isTarget[fd] && flip >= offset && flip < offset + allowed) {
        std::vector<char> changed(static_cast<const char*>(data), static_cast<const char*>(data) + allowed);
        changed[size_t(flip - offset)] ^= 0x20;
        const ssize_t written = write(fd, changed.data(), changed.size(), offset);
        if (written > 0)
            g_targetBytes += written;
        return written;
    }
    const ssize_t written = write(fd, data, size_t(allowed), offset);
    if (written > 0)
        g_targetBytes += written;
    return written;
}

ssize_t pwrite(int fd, const void* data, size_t length, off_t offset)
{
    return pwrite64(fd, data, length, offset);
}

ssize_t copy_file_range(int in, loff_t* inOffset, int out, loff_t* outOffset, size_t length, unsigned flags)
{
    if (std::strcmp(setting("TRESSALINE_FAULT_NO_KERNEL_COPY"), "1") == 0) {
        errno = EXDEV;
        return -1;
    }
    const ssize_t copied = next<ssize_t (*)(int, loff_t*, int, loff_t*, size_t, unsigned)>(
        "copy_file_range")(in, inOffset, out, outOffset, length, flags);
    countRead(in, copied);
    return copied;
}

int ioctl(int fd, unsigned long request, ...)
{
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    if (request == FICLONE && std::strcmp(setting("TRESSALINE_FAULT_NO_KERNEL_COPY"), "1") == 0) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return next<int (*)(int, unsigned long, void*)>("ioctl")(fd, request, argument);
}

int syncfs(int fd)
{
    return flushOrFail("syncfs", fd);
}

int fdatasync(int fd)
{
    return flushOrFail("fdatasync", fd);
}

int fsync(int fd)
{
    return flushOrFail("fsync", fd);
}

} // extern "C"
