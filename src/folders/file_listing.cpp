#include "file_listing.h"

#include "app/file_system.h"
#include "app/path_helpers.h"

namespace {

QString withSeparator(const QString& folder, PathStyle style)
{
    return folder.endsWith(style.separator) ? folder : folder + style.separator;
}

} // namespace

bool FileExistsStrict(const FileSystem& fs, const QString& path)
{
    return fs.isOpenableFile(path);
}

QStringList ListMatchingFiles(const FileSystem& fs, const QString& folder, const QString& pattern,
                              PathStyle style)
{
    QStringList names;
    for (const ListedFile& file : fs.listFilesWithDetails(withSeparator(folder, style), pattern, {})) {
        if (file.openable)
            names.append(file.path);
    }
    return names;
}

// One listing gives each name with its open test and the hidden + archive test (a file left
// hidden by its owner's tools), so no path of the folder is resolved again. A name holds no
// separator, so collapsing the folder part once gives the same text as collapsing each path;
// the listing puts that part in front of each name as it reads it.
QStringList AddableFilesInFolder(const FileSystem& fs, const QString& folder,
                                 const QString& pattern, PathStyle style)
{
    const QString prefix = CollapseBackslashes(folder + style.separator, style);
    QStringList entries;
    for (const ListedFile& file : fs.listFilesWithDetails(withSeparator(folder, style), pattern, prefix)) {
        const bool tilde = file.path.at(prefix.size()) == u'~';
        if (!tilde && file.openable && !file.hiddenArchiveOnly)
            entries.append(file.path);
    }
    return entries;
}
