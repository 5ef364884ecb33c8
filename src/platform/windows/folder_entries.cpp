#include "folder_entries.h"

#include "file_queries.h"
#include "folder_listing.h"
#include "native_path.h"
#include "system_errors.h"

#include "core/folder_files.h"

#include <system_error>

namespace {

constexpr DWORD kHiddenArchive = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;

// The listing gives each entry's attributes as the path's own query does. Only a link to a
// file is opened, to learn whether what it leads to is a file.
bool openable(const QString& folder, const QString& name, const WIN32_FIND_DATAW& entry)
{
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || !IsReparseTagNameSurrogate(entry.dwReserved0))
        return true;
    const auto path = nativeChildPath(folder, name);
    return path && opensAsFile(*path);
}

} // namespace

QStringList readSubFolders(const QString& folder, FolderFiles* files)
{
    FolderListing listing(folder, QStringLiteral("*"));
    if (!listing.isOpen())
        throw std::system_error(errorNumberOf(listing.error()), std::generic_category());
    QStringList subFolders;
    while (const WIN32_FIND_DATAW* entry = listing.next()) {
        if (isDots(entry->cFileName))
            continue;
        const QString name = QString::fromWCharArray(entry->cFileName);
        if (entry->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            subFolders.append(name);
        else if (files)
            files->add(name, openable(folder, name, *entry), entry->dwFileAttributes == kHiddenArchive);
    }
    if (listing.error() != ERROR_SUCCESS)
        throw std::system_error(errorNumberOf(listing.error()), std::generic_category());
    return subFolders;
}
