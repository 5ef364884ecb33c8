#include "platform/native_file_system.h"

#include "core/failure.h"
#include "core/walk_reader.h"
#include "file_queries.h"
#include "folder_entries.h"
#include "native_path.h"
#include "system_errors.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <system_error>

bool NativeFileSystem::modificationTimeReadable(const QString& path) const
{
    const auto native = nativePath(path);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    return native && ::GetFileAttributesExW(native->c_str(), GetFileExInfoStandard, &data);
}

// The system's own value: the rules are written against it.
std::optional<quint32> NativeFileSystem::attributes(const QString& path) const
{
    const auto native = nativePath(path);
    if (!native)
        return std::nullopt;
    const DWORD value = ::GetFileAttributesW(native->c_str());
    if (value == INVALID_FILE_ATTRIBUTES)
        return std::nullopt;
    return quint32(value);
}

int NativeFileSystem::lookError(const QString& path) const
{
    const auto native = nativePath(path);
    if (!native)
        return path.isEmpty() ? ENOENT : EINVAL;
    return ::GetFileAttributesW(native->c_str()) == INVALID_FILE_ATTRIBUTES ? errorNumberOf(::GetLastError()) : 0;
}

std::optional<QString> NativeFileSystem::canonicalPath(const QString& path) const
{
    return canonicalNativePath(path);
}

qint64 NativeFileSystem::fileSize(const QString& path) const
{
    const auto found = stamp(path, true);
    return found && found->regular ? found->size : 0;
}

bool NativeFileSystem::isOpenableFile(const QString& path) const
{
    const auto native = nativePath(path);
    return native && opensAsFile(*native);
}

QStringList NativeFileSystem::readFolder(const QString& folder, FolderFiles* files) const
{
    return readSubFolders(folder, files);
}

// Paths are resolved by the system from the top either way: its calls open nothing relative
// to an open folder, so a reader that kept folders open would save nothing.
std::unique_ptr<WalkReader> NativeFileSystem::walkReader() const
{
    return std::make_unique<PathWalkReader>(*this, *this);
}

void NativeFileSystem::createFolder(const QString& path)
{
    if (!::CreateDirectoryW(nativePathOrThrow(path).c_str(), nullptr))
        throwLastError();
}

// Every other program may go on reading, writing, renaming or removing the file meanwhile.
std::unique_ptr<QIODevice> NativeFileSystem::openForReading(const QString& path) const
{
    const std::wstring native = nativePathOrThrow(path);
    Handle file(::CreateFileW(native.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.isOpen())
        throwLastError();
    const auto facts = factsOf(file.get());
    if (!facts)
        throwLastError();
    if (facts->attributes & FILE_ATTRIBUTE_DIRECTORY)
        throw std::system_error(EISDIR, std::generic_category());
    // A device or pipe could be read for ever.
    if (!facts->stamp.regular)
        throw Failure(QStringLiteral("Not a regular file"));
    const int descriptor = ::_open_osfhandle(reinterpret_cast<intptr_t>(file.get()), _O_RDONLY | _O_BINARY);
    if (descriptor < 0)
        throw std::system_error(errno, std::generic_category());
    file.release();
    auto device = std::make_unique<QFile>();
    device->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    return device;
}
