#include "copy_source.h"
#include "copy_target.h"
#include "native_path.h"

#include "platform/native_file_system.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The file at `path` itself, held without following a link and without asking for access,
// so that a mode change reaches exactly the file that was looked at.
Descriptor entryAt(const QString& path)
{
    Descriptor entry(::open(nativePathOrThrow(path).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!entry.isOpen())
        throwErrno();
    return entry;
}

void changeMode(const Descriptor& entry, mode_t mode)
{
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", entry.get());
    if (::chmod(self, mode) != 0)
        throwErrno();
}

} // namespace

std::optional<quint32> NativeFileSystem::setAttributesNormal(const QString& path)
{
    const Descriptor entry = entryAt(path);
    struct stat st{};
    if (::fstat(entry.get(), &st) != 0)
        throwErrno();
    if (!S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR))
        return std::nullopt;
    changeMode(entry, (st.st_mode & 07777) | S_IWUSR);
    return quint32(st.st_mode & 07777);
}

void NativeFileSystem::restoreAttributes(const QString& path, quint32 attributes)
{
    const Descriptor entry = entryAt(path);
    struct stat st{};
    if (::fstat(entry.get(), &st) != 0)
        throwErrno();
    if (S_ISREG(st.st_mode))
        changeMode(entry, mode_t(attributes));
}

std::optional<FileIdentity> NativeFileSystem::identity(const QString& path, bool followLink) const
{
    const auto native = nativePath(path);
    struct stat st{};
    if (!native || (followLink ? ::stat(native->constData(), &st) : ::lstat(native->constData(), &st)) != 0)
        return std::nullopt;
    return FileIdentity{quint64(st.st_dev), quint64(st.st_ino)};
}

std::unique_ptr<CopySource> NativeFileSystem::openCopySource(const QString& path)
{
    const auto native = nativePath(path);
    if (!native)
        throw CopyError(CopySide::Source, path.isEmpty() ? ENOENT : EINVAL);
    return std::make_unique<PosixCopySource>(*native);
}

std::unique_ptr<CopyFolder> NativeFileSystem::openCopyFolder(const QString& path)
{
    const auto native = nativePath(path);
    if (!native)
        throw CopyError(CopySide::Target, path.isEmpty() ? ENOENT : EINVAL);
    return std::make_unique<PosixCopyFolder>(*native);
}
