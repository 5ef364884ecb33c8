#include "temporary_names.h"

#include "folder_reader.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kPrefix[] = ".tressaline-";
constexpr char kSuffix[] = ".tmp";

// Digits, then `end`; returns where `end` begins, or null.
const char* digitsThen(const char* at, char end)
{
    const char* digits = at;
    while (*at >= '0' && *at <= '9')
        ++at;
    return at != digits && *at == end ? at : nullptr;
}

// ".tressaline-<process>-<serial>.tmp"
bool hasOurPattern(const char* name)
{
    if (std::strncmp(name, kPrefix, sizeof kPrefix - 1) != 0)
        return false;
    const char* at = digitsThen(name + sizeof kPrefix - 1, '-');
    at = at ? digitsThen(at + 1, '.') : nullptr;
    return at && std::strcmp(at, kSuffix) == 0;
}

// Locks of open files, not of processes: they belong to the descriptor, are given up when it
// closes, and are not shared with a child that inherits it.
bool lockWholeFile(int fd, short type)
{
    struct flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool lockedByAnother(int error)
{
    return error == EAGAIN || error == EACCES;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when `name` in `folder` is still the file open as `fd`.
bool stillNamed(int folder, const char* name, int fd)
{
    struct stat named{};
    struct stat open{};
    return ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &open) == 0
           && sameFile(named, open);
}

void removeIfUnheld(int folder, const char* name)
{
    const Descriptor file(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st{};
    if (!file.isOpen() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    // A file system without locks cannot tell a live copy from a leftover: it keeps both.
    if (lockWholeFile(file.get(), F_RDLCK) && stillNamed(folder, name, file.get()))
        ::unlinkat(folder, name, 0);
}

} // namespace

QByteArray temporaryCopyName()
{
    static std::atomic<quint64> serial{0};
    return kPrefix + QByteArray::number(qint64(::getpid())) + '-' + QByteArray::number(++serial)
           + kSuffix;
}

bool holdAgainstCleanup(int fd)
{
    return lockWholeFile(fd, F_WRLCK);
}

// The file systems that have no files without names say so in one of these ways.
bool noUnnamedFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

Descriptor createHeldTemporary(int folder, mode_t mode, QByteArray& name)
{
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        name = temporaryCopyName();
        Descriptor file(::openat(folder, name.constData(),
                                 O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!file.isOpen() && errno != EEXIST)
            return file;
        if (!file.isOpen())
            continue;
        // Another run's cleanup may take a new file in the moment before it is locked; it
        // then removes it, and the next name is tried.
        if (!holdAgainstCleanup(file.get()) && lockedByAnother(errno))
            continue;
        if (stillNamed(folder, name.constData(), file.get()))
            return file;
    }
    errno = EEXIST;
    return Descriptor();
}

void removeLeftoverCopies(int folderFd)
{
    FolderReader reader(".", folderFd);
    if (!reader.isOpen())
        return;
    while (const dirent64* entry = reader.next()) {
        if (hasOurPattern(entry->d_name))
            removeIfUnheld(folderFd, entry->d_name);
    }
}
