#include "file_listing.h"

#include "app/file_system.h"
#include "app/path_helpers.h"

namespace {

// Hidden + archive and nothing else: the value of a file the user never meant to copy.
constexpr quint32 kHiddenArchiveOnly = FileAttribute::Hidden | FileAttribute::Archive;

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
    for (const ListedFile& file : fs.listFilesWithDetails(withSeparator(folder, style), pattern)) {
        if (file.openable)
            names.append(file.name);
    }
    return names;
}

// One listing gives each name with its open test and attributes, so no path of the folder
// is resolved again.
QStringList AddableFilesInFolder(const FileSystem& fs, const QString& folder,
                                 const QString& pattern, PathStyle style)
{
    QStringList entries;
    for (const ListedFile& file : fs.listFilesWithDetails(withSeparator(folder, style), pattern)) {
        if (file.name.startsWith(u'~') || !file.openable || file.attributes == kHiddenArchiveOnly)
            continue;
        entries.append(CollapseBackslashes(folder + style.separator + file.name, style));
    }
    return entries;
}
