#include "platform/native_file_system.h"

#include "native_path.h"

#include <QFile>

#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A piece is small enough that even a slow disk gets through it well within 100 ms of
// page-cache work, so the window can repaint between pieces.
constexpr size_t kPiece = size_t(2) << 20;
constexpr size_t kBuffer = size_t(128) << 10;

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    // Closing reports late write errors (a full disk on some file systems shows only here).
    void close()
    {
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            throwErrno();
    }

private:
    int m_fd;
};

// Errors after which the kernel copy cannot be used between these two files, while plain
// reading and writing still can.
bool kernelCopyUnsupported(int error)
{
    return error == EXDEV || error == ENOSYS || error == EOPNOTSUPP || error == EINVAL;
}

void writeAll(int fd, const char* data, ssize_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throwErrno();
        data += written;
        size -= written;
    }
}

// Copies one piece from the current positions; returns the bytes copied, 0 at the end.
ssize_t copyPiece(int in, int out, bool& kernelCopy, std::vector<char>& buffer)
{
    if (kernelCopy) {
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, kPiece, 0);
        if (copied >= 0)
            return copied;
        if (errno == EINTR)
            return copyPiece(in, out, kernelCopy, buffer);
        if (!kernelCopyUnsupported(errno))
            throwErrno();
        kernelCopy = false;
    }
    buffer.resize(kBuffer);
    ssize_t total = 0;
    while (size_t(total) < kPiece) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throwErrno();
        if (got == 0)
            break;
        writeAll(out, buffer.data(), got);
        total += got;
    }
    return total;
}

// The bytes the source had when it was opened are copied; a source that shrinks meanwhile
// ends the copy early.
void copyContent(int in, int out, off_t size, const std::function<void()>& betweenPieces)
{
    bool kernelCopy = true;
    std::vector<char> buffer;
    off_t done = 0;
    while (done < size) {
        const ssize_t copied = copyPiece(in, out, kernelCopy, buffer);
        if (copied == 0)
            break;
        done += copied;
        if (done < size)
            betweenPieces();
    }
}

// The process's file-creation mask, read once; std::nullopt when it cannot be read.
std::optional<mode_t> creationMask()
{
    static const std::optional<mode_t> mask = []() -> std::optional<mode_t> {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return std::nullopt;
        while (!status.atEnd()) {
            const QByteArray line = status.readLine();
            bool ok = false;
            const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
            if (line.startsWith("Umask:") && ok)
                return mode_t(value);
        }
        return std::nullopt;
    }();
    return mask;
}

// The new file was created with the source's bits; only those the mask took away need
// setting again.
void keepTimeAndPermissions(int out, const struct stat& source)
{
    const mode_t mode = source.st_mode & 0777;
    const auto mask = creationMask();
    if ((!mask || (mode & *mask) != 0) && ::fchmod(out, mode) != 0)
        throwErrno();
    const struct timespec times[2] = {{0, UTIME_OMIT}, source.st_mtim};
    if (::futimens(out, times) != 0)
        throwErrno();
}

} // namespace

void NativeFileSystem::copyToNewFile(const QString& source, const QString& target,
                                     const std::function<void()>& betweenPieces)
{
    const QByteArray from = nativePathOrThrow(source);
    const QByteArray to = nativePathOrThrow(target);
    const Descriptor in(::open(from.constData(), O_RDONLY | O_CLOEXEC));
    struct stat st
    {
    };
    if (in.get() < 0 || ::fstat(in.get(), &st) != 0)
        throwErrno();
    if (!S_ISREG(st.st_mode))
        throw std::system_error(S_ISDIR(st.st_mode) ? EISDIR : EINVAL, std::generic_category());
    Descriptor out(
        ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777));
    if (out.get() < 0)
        throwErrno();
    try {
        copyContent(in.get(), out.get(), st.st_size, betweenPieces);
        keepTimeAndPermissions(out.get(), st);
        out.close();
    } catch (...) {
        ::unlink(to.constData());
        throw;
    }
}

void NativeFileSystem::renameFile(const QString& from, const QString& to, bool replace)
{
    const QByteArray oldName = nativePathOrThrow(from);
    const QByteArray newName = nativePathOrThrow(to);
    const unsigned flags = replace ? 0 : RENAME_NOREPLACE;
    if (::renameat2(AT_FDCWD, oldName.constData(), AT_FDCWD, newName.constData(), flags) == 0)
        return;
    // Some file systems cannot refuse to replace in one step; a hard link can.
    if (replace || errno != EINVAL)
        throwErrno();
    if (::link(oldName.constData(), newName.constData()) != 0)
        throwErrno();
    ::unlink(oldName.constData());
}
