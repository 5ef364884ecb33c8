// What a copy of a whole folder tree asks of the disk beyond copying files, on Windows: its
// folders' entries as they are, a reparse point (a link or a junction) as a link, never
// followed; and its folders given their sources' times once their contents are in. Links are
// not made again here: making one takes a right most users do not have.
#include "platform/native_file_system.h"

#include "file_queries.h"
#include "folder_listing.h"
#include "native_path.h"
#include "system_errors.h"

TreeEntries NativeFileSystem::treeEntries(const QString& folder) const
{
    FolderListing listing(folder, QStringLiteral("*"));
    if (!listing.isOpen())
        throwLastError();
    TreeEntries entries;
    while (const WIN32_FIND_DATAW* entry = listing.next()) {
        if (isDots(entry->cFileName))
            continue;
        const QString name = QString::fromWCharArray(entry->cFileName);
        if (entry->dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
            entries.links.append(name);
        else if (entry->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            entries.folders.append(name);
        else
            entries.files.append(name);
    }
    if (listing.error() != ERROR_SUCCESS) {
        ::SetLastError(listing.error());
        throwLastError();
    }
    return entries;
}

bool NativeFileSystem::copyLink(const QString&, const QString&, const QString&, bool)
{
    throw CopyError(CopySide::Target, ERROR_PRIVILEGE_NOT_HELD);
}

void NativeFileSystem::setFolderStamp(const QString& path, const FileStamp& stamp)
{
    const Handle folder(::CreateFileW(nativePathOrThrow(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!folder.isOpen())
        throwLastError();
    // 100-nanosecond steps since 1601, as the system counts.
    constexpr qint64 kFrom1601 = 116'444'736'000'000'000;
    const quint64 steps = quint64(stamp.modifiedNs / 100 + kFrom1601);
    const FILETIME modified{DWORD(steps), DWORD(steps >> 32)};
    if (!::SetFileTime(folder.get(), nullptr, nullptr, &modified))
        throwLastError();
}
