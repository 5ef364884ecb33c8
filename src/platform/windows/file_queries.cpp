/*
 * Answers questions about a file through handles that ask for little or no access. openForQuery
 * supplies a handle that identityOf and factsOf can read, while opensAsFile opens and closes one
 * of its own. factsOf combines identityOf, isLink and nanosecondsOf, and gives nothing at all when
 * the identity or the basic information cannot be had.
 */
#include "file_queries.h"

#include <cstring>

namespace {

// The start of 1970 in 100-nanosecond steps since 1601; a file time equal to it converts to 0.
constexpr qint64 kEpochIn1601Steps = 116'444'736'000'000'000;

// XORs the two halves, so an id whose upper half is zero keeps its lower half unchanged.
quint64 fold(const FILE_ID_128& id)
{
    quint64 low = 0;
    quint64 high = 0;
    std::memcpy(&low, id.Identifier, sizeof low);
    std::memcpy(&high, id.Identifier + sizeof low, sizeof high);
    return low ^ high;
}

// Symbolic links and junctions stand for another path; other reparse points (deduplicated or
// cloud files) are files of their own.
bool isLink(HANDLE file, DWORD attributes)
{
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return false;
    // When the tag cannot be read, the file counts as no link.
    FILE_ATTRIBUTE_TAG_INFO tag{};
    return ::GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag)
           && IsReparseTagNameSurrogate(tag.ReparseTag);
}

} // namespace

Handle openForQuery(const std::wstring& path, bool followLink)
{
    // CreateFileW opens a folder only with backup semantics.
    const DWORD flags =
        FILE_FLAG_BACKUP_SEMANTICS | (followLink ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    return Handle(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, flags, nullptr));
}

// Without backup semantics a folder does not open, and a device opens as a character device.
bool opensAsFile(const std::wstring& path)
{
    const Handle file(::CreateFileW(path.c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.isOpen() && ::GetFileType(file.get()) == FILE_TYPE_DISK;
}

std::optional<FileIdentity> identityOf(HANDLE file)
{
    FILE_ID_INFO id{};
    if (::GetFileInformationByHandleEx(file, FileIdInfo, &id, sizeof id))
        return FileIdentity{id.VolumeSerialNumber, fold(id.FileId)};
    // Reached where FileIdInfo is not supported. The file number is joined from two 32-bit halves:
    // high 1 and low 2 give 0x100000002.
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info))
        return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber,
                        (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

std::optional<FileFacts> factsOf(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION info{};
    const auto identity = identityOf(file);
    // Returns straight after the failed call, so the last error is still there for openForReading
    // to throw.
    if (!identity || !::GetFileInformationByHandle(file, &info))
        return std::nullopt;
    const bool folder = info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    // A link shows up here only when opened as itself; a followed one has its target's attributes.
    const bool regular =
        !folder && ::GetFileType(file) == FILE_TYPE_DISK && !isLink(file, info.dwFileAttributes);
    const qint64 size = qint64((quint64(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    return FileFacts{
        {*identity, regular, folder ? 0 : size, nanosecondsOf(info.ftLastWriteTime), folder},
        info.dwFileAttributes,
        info.ftLastWriteTime};
}

qint64 nanosecondsOf(const FILETIME& time)
{
    const qint64 steps = qint64((quint64(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    // Times before 1970 come out negative; one step after it gives 100.
    return (steps - kEpochIn1601Steps) * 100;
}
