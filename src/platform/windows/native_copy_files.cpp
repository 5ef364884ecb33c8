#include "copy_source.h"
#include "copy_target.h"
#include "file_queries.h"
#include "folder_listing.h"
#include "native_path.h"
#include "system_errors.h"
#include "temporary_names.h"

#include "platform/native_file_system.h"
#include "core/path_helpers.h"

#include <algorithm>
#include <cerrno>

namespace {

// Not in every SDK's headers.
constexpr ULONG kCaseSensitiveFolder = 0x1;

// Folders ignore case unless one is set, on its own, to tell names apart as spelled.
bool namesAreExact(HANDLE folder)
{
    FILE_CASE_SENSITIVE_INFO caseSensitivity{};
    return ::GetFileInformationByHandleEx(folder, FileCaseSensitiveInfo, &caseSensitivity,
                                          sizeof caseSensitivity)
           && (caseSensitivity.Flags & kCaseSensitiveFolder);
}

Handle openFolder(const QString& folder)
{
    const auto native = nativePath(folder);
    return native ? openForQuery(*native, true) : Handle();
}

QString lastName(const QString& path)
{
    qsizetype end = path.size();
    while (end > 0 && (path[end - 1] == u'\\' || path[end - 1] == u'/'))
        --end;
    const qsizetype start =
        std::max(path.lastIndexOf(u'\\', end - 1), path.lastIndexOf(u'/', end - 1)) + 1;
    return path.mid(start, end - start);
}

// Opening a device or a pipe can have effects of its own, so what its path says is refused
// before anything is opened.
void refuseDevicePaths(const QString& path)
{
    if (path.startsWith(u"\\\\.\\pipe\\", Qt::CaseInsensitive))
        throw CopyError::notAFile(CopyError::Kind::NamedPipe);
    if (path.startsWith(u"\\\\.\\") || isDeviceName(lastName(path)))
        throw CopyError::notAFile(CopyError::Kind::Device);
}

} // namespace

bool NativeFileSystem::ignoresCase(const QString& folder) const
{
    const Handle opened = openFolder(folder);
    return opened.isOpen() && !namesAreExact(opened.get());
}

// Names that differ only in case still name one file where the folder ignores case.
std::optional<QSet<QString>> NativeFileSystem::exactNames(const QString& folder,
                                                          qsizetype limit) const
{
    const Handle opened = openFolder(folder);
    if (!opened.isOpen() || !namesAreExact(opened.get()))
        return std::nullopt;
    FolderListing listing(folder, QStringLiteral("*"), FIND_FIRST_EX_CASE_SENSITIVE);
    if (!listing.isOpen())
        return std::nullopt;
    QSet<QString> names;
    while (const WIN32_FIND_DATAW* entry = listing.next()) {
        if (isDots(entry->cFileName))
            continue;
        if (names.size() == limit)
            return std::nullopt;
        names.insert(QString::fromWCharArray(entry->cFileName));
    }
    if (listing.error() != ERROR_SUCCESS)
        return std::nullopt;
    return names;
}

void NativeFileSystem::removeLeftovers(const QString& folder)
{
    removeLeftoverCopies(folder);
}

// The source is looked at through its own handle once opened (device paths refused first),
// so the look that decided the copy is not needed here.
std::unique_ptr<CopySource> NativeFileSystem::openCopySource(const QString& path,
                                                             const std::optional<FileStamp>&)
{
    refuseDevicePaths(path);
    const auto native = nativePath(path);
    if (!native)
        failCopy(CopySide::Source, path.isEmpty() ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_NAME);
    return std::make_unique<WindowsCopySource>(*native);
}

// Every file system of Windows' keeps a time given at its own step.
qint64 NativeFileSystem::copyTimeStepNs(const QString& folder, bool)
{
    return timeResolutionNs(folder);
}

std::unique_ptr<CopyFolder> NativeFileSystem::openCopyFolder(const QString& path)
{
    return std::make_unique<WindowsCopyFolder>(path);
}

// A read-only target is replaced as it stands, so only a folder in its way is told here.
std::optional<CopyError> NativeFileSystem::foreseeCopy(const QString& folder, const QString& name,
                                                       bool replace)
{
    const std::optional<quint32> folderAttributes = attributes(folder);
    if (!folderAttributes)
        return CopyError(CopySide::Target, ENOENT);
    if (!(*folderAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return CopyError(CopySide::Target, ENOTDIR);
    const std::optional<quint32> targetAttributes = attributes(joinPath(folder, name));
    if (replace && targetAttributes && (*targetAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return CopyError(CopySide::Target, EISDIR);
    return std::nullopt;
}

