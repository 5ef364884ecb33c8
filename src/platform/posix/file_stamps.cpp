#include "native_path.h"

#include "platform/native_file_system.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace {

constexpr qint64 kSecondNs = 1'000'000'000;
// Not in every kernel's headers.
constexpr long kHfsMagic = 0x4244;
constexpr long kHfsPlusMagic = 0x482b;
constexpr long kNtfsMagic = 0x5346544e;

} // namespace

std::optional<FileStamp> NativeFileSystem::stamp(const QString& path, bool followLink) const
{
    const auto native = nativePath(path);
    struct stat st{};
    if (!native ||
        (followLink ? ::stat(native->constData(), &st) : ::lstat(native->constData(), &st)) != 0)
        return std::nullopt;
    return FileStamp{{quint64(st.st_dev), quint64(st.st_ino)},
                     S_ISREG(st.st_mode),
                     qint64(st.st_size),
                     qint64(st.st_mtim.tv_sec) * kSecondNs + st.st_mtim.tv_nsec,
                     S_ISDIR(st.st_mode),
                     qint64(st.st_ctim.tv_sec) * kSecondNs + st.st_ctim.tv_nsec,
                     quint32(st.st_mode & 07777),
                     qint64(st.st_blocks) * 512};
}

// The kernel keeps each file system's time step to itself, so it is known here by the kind
// of file system, from what each kind stores on its disk. A kind not listed is taken to keep
// nanoseconds: its times then have to match exactly, so a changed file is never taken for an
// unchanged one; at worst an unchanged one is copied again.
qint64 NativeFileSystem::timeResolutionNs(const QString& path) const
{
    const auto native = nativePath(path);
    struct statfs fs{};
    if (!native || ::statfs(native->constData(), &fs) != 0)
        return 1;
    switch (fs.f_type) {
    case MSDOS_SUPER_MAGIC:
        return 2 * kSecondNs;
    case EXFAT_SUPER_MAGIC:
        return 10'000'000;
    case ISOFS_SUPER_MAGIC:
    case kHfsMagic:
    case kHfsPlusMagic:
        return kSecondNs;
    case kNtfsMagic:
    case CIFS_SUPER_MAGIC:
    case SMB2_SUPER_MAGIC:
        return 100;
    default:
        return 1;
    }
}
