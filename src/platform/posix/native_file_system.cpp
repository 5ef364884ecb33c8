/*
 * Answers questions about single paths and opens folders and files for reading. The questions rest
 * on stat or lstat and turn a failure into a plain answer such as nothing, zero or an error
 * number, while the calls that list, create or open throw. A listing goes through one
 * FolderReader, whose open folder readSubFolders also uses to look at single entries.
 */
#include "platform/native_file_system.h"

#include "core/failure.h"
#include "folder_entries.h"
#include "folder_reader.h"
#include "native_walk_reader.h"
#include "native_path.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

std::optional<struct stat> statOf(const QString& path, bool followLink)
{
    const auto native = nativePath(path);
    struct stat st {};
    if (!native || (followLink ? ::stat(native->constData(), &st) : ::lstat(native->constData(), &st)) != 0)
        return std::nullopt;
    return st;
}

} // namespace

bool NativeFileSystem::modificationTimeReadable(const QString& path) const
{
    return statOf(path, true).has_value();
}

int NativeFileSystem::lookError(const QString& path) const
{
    const auto native = nativePath(path);
    if (!native)
        return path.isEmpty() ? ENOENT : EINVAL;
    struct stat st {};
    // stat follows links, so a link that leads nowhere gives ENOENT although the link itself
    // exists.
    return ::stat(native->constData(), &st) == 0 ? 0 : errno;
}

std::optional<quint32> NativeFileSystem::attributes(const QString& path) const
{
    const auto own = statOf(path, false);
    if (!own)
        return std::nullopt;
    const bool link = S_ISLNK(own->st_mode);
    // A link needs a second look, at its target. When that fails the target is passed as null: a
    // dangling ".x" comes out as ReparsePoint and Hidden alone.
    const auto target = link ? statOf(path, true) : own;
    return attributeValue(link, target ? &*target : nullptr, hasHiddenName(path));
}

std::optional<QString> NativeFileSystem::canonicalPath(const QString& path) const
{
    return canonicalNativePath(path);
}

qint64 NativeFileSystem::fileSize(const QString& path) const
{
    const auto st = statOf(path, true);
    // An empty file, a folder and a missing path all give 0, so 0 does not show that a file
    // exists.
    return st && S_ISREG(st->st_mode) ? qint64(st->st_size) : 0;
}

bool NativeFileSystem::isOpenableFile(const QString& path) const
{
    const auto st = statOf(path, true);
    return st && S_ISREG(st->st_mode);
}

QStringList NativeFileSystem::readFolder(const QString& folder, FolderFiles* files) const
{
    FolderReader reader(nativePathOrThrow(folder).constData());
    if (!reader.isOpen())
        throwErrno();
    return readSubFolders(reader, files);
}

std::unique_ptr<WalkReader> NativeFileSystem::walkReader() const
{
    return std::make_unique<NativeWalkReader>();
}

void NativeFileSystem::createFolder(const QString& path)
{
    // mkdir creates the last component alone and fails when the path exists; the process's mask
    // takes its bits from 0777.
    if (::mkdir(nativePathOrThrow(path).constData(), 0777) != 0)
        throwErrno();
}

std::unique_ptr<QIODevice> NativeFileSystem::openForReading(const QString& path) const
{
    // Without O_NONBLOCK a named pipe would hold the window until someone writes to it.
    const int fd = ::open(nativePathOrThrow(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throwErrno();
    struct stat st {};
    // Asked of the descriptor, not the path, so the file checked is the one that gets read.
    const bool statted = ::fstat(fd, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
        // Kept before close can overwrite it; it is used below only when fstat failed.
        const int error = errno;
        ::close(fd);
        if (!statted)
            throw std::system_error(error, std::generic_category());
        if (S_ISDIR(st.st_mode))
            throw std::system_error(EISDIR, std::generic_category());
        // A device or pipe could be read for ever.
        throw Failure(QStringLiteral("Not a regular file"));
    }
    auto file = std::make_unique<QFile>();
    // AutoCloseHandle passes the descriptor to the QFile, which closes it from here on.
    file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    return file;
}
