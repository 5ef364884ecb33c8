#include "copy_source.h"
#include "copy_target.h"
#include "folder_entries.h"
#include "folder_reader.h"
#include "native_path.h"
#include "temporary_names.h"

#include "platform/native_file_system.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/vfs.h>

namespace {

// Only these file systems are known never to ignore case on their own; ext4 and tmpfs can
// be told to ignore it in single folders.
bool namesAreExact(int folder)
{
    struct statfs fs{};
    if (::fstatfs(folder, &fs) != 0)
        return false;
    switch (fs.f_type) {
    case EXT4_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case BTRFS_SUPER_MAGIC:
        break;
    default:
        return false;
    }
    int flags = 0;
    if (::ioctl(folder, FS_IOC_GETFLAGS, &flags) != 0)
        return errno == ENOTTY || errno == EOPNOTSUPP; // no folder flags, so none that ignores case
    return (flags & FS_CASEFOLD_FL) == 0;
}

// The file systems of Windows' own making (FAT on USB sticks and cards, exFAT, network
// shares) ignore case everywhere; ext4, tmpfs and f2fs in the folders set to.
bool foldsCase(int folder)
{
    constexpr long kExfatMagic = 0x2011BAB0;
    constexpr long kCifsMagic = 0xFF534D42;
    constexpr long kSmb2Magic = 0xFE534D42;
    struct statfs fs{};
    if (::fstatfs(folder, &fs) != 0)
        return false;
    switch (long(fs.f_type)) {
    case MSDOS_SUPER_MAGIC:
    case kExfatMagic:
    case SMB_SUPER_MAGIC:
    case kCifsMagic:
    case kSmb2Magic:
        return true;
    default:
        break;
    }
    int flags = 0;
    // Flags that cannot be read count as no folding.
    return ::ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_CASEFOLD_FL);
}

} // namespace

bool NativeFileSystem::ignoresCase(const QString& folder) const
{
    const auto native = nativePath(folder);
    if (!native)
        return false;
    // Opened for reading and not with O_PATH, because the flags ioctl is refused on an O_PATH
    // descriptor.
    const Descriptor opened(::open(native->constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return opened.isOpen() && foldsCase(opened.get());
}

std::optional<QSet<QString>> NativeFileSystem::exactNames(const QString& folder,
                                                          qsizetype limit) const
{
    const auto native = nativePath(folder);
    if (!native)
        return std::nullopt;
    FolderReader reader(native->constData());
    if (!reader.isOpen() || !namesAreExact(reader.fd()))
        return std::nullopt;
    QSet<QString> names;
    while (const dirent64* entry = reader.next()) {
        if (isDots(entry->d_name))
            continue;
        // Tested before the insert, so a folder with exactly `limit` names still gets its set:
        // with a limit of 2, the third name ends the read without an answer.
        if (names.size() == limit)
            return std::nullopt;
        names.insert(nameFromNative(entry->d_name));
    }
    // next() returns null at the end and on a failure alike, and errno tells them apart. A set cut
    // short by a failure would make existing names look absent.
    if (errno != 0)
        return std::nullopt;
    return names;
}

void NativeFileSystem::removeLeftovers(const QString& folder)
{
    const auto native = nativePath(folder);
    if (!native)
        return;
    // A folder that cannot be opened is passed over silently; the caller hears nothing of it.
    const Descriptor opened(::open(native->constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (opened.isOpen())
        removeLeftoverCopies(opened.get());
}

std::optional<FileIdentity> NativeFileSystem::identity(const QString& path, bool followLink) const
{
    // Without followLink a link is identified as itself, not as the file it leads to.
    const std::optional<FileStamp> found = stamp(path, followLink);
    if (!found)
        return std::nullopt;
    return found->identity;
}

std::unique_ptr<CopySource> NativeFileSystem::openCopySource(const QString& path,
                                                             const std::optional<FileStamp>& judged)
{
    const auto native = nativePath(path);
    if (!native)
        throw CopyError(CopySide::Source, path.isEmpty() ? ENOENT : EINVAL);
    return std::make_unique<PosixCopySource>(*native, judged);
}

std::unique_ptr<CopyFolder> NativeFileSystem::openCopyFolder(const QString& path)
{
    const auto native = nativePath(path);
    if (!native)
        throw CopyError(CopySide::Target, path.isEmpty() ? ENOENT : EINVAL);
    return std::make_unique<PosixCopyFolder>(*native);
}


std::optional<CopyError> NativeFileSystem::foreseeCopy(const QString& folder, const QString& name,
                                                       bool replace)
{
    const auto nativeFolder = nativePath(folder);
    const auto nativeName = bytesFromName(name);
    if (!nativeFolder)
        return CopyError(CopySide::Target, folder.isEmpty() ? ENOENT : EINVAL);
    // The name has to be a single component, because it is looked up relative to the folder: "a/b"
    // would reach into a sub-folder and is answered with EINVAL.
    if (!nativeName || nativeName->isEmpty() || nativeName->contains('/'))
        return CopyError(CopySide::Target, EINVAL);
    return foreseePosixCopy(*nativeFolder, *nativeName, replace);
}
