#include "file_listing.h"

#include "core/folder_reading.h"
#include "core/path_info.h"
#include "core/path_helpers.h"
#include "core/wildcard_match.h"

namespace {

QString withSeparator(const QString& folder, PathStyle style)
{
    return folder.endsWith(style.separator) ? folder : folder + style.separator;
}

// One allocation for each of many thousands of paths.
QString joined(const QString& folder, QStringView name)
{
    QString path;
    path.reserve(folder.size() + name.size());
    return path.append(folder).append(name);
}

} // namespace

bool FileExistsStrict(const PathInfo& fs, const QString& path)
{
    return fs.isOpenableFile(path);
}

QStringList ListMatchingFiles(const FolderReading& fs, const QString& folder, const QString& pattern,
                              PathStyle style)
{
    QStringList names;
    fs.filesOf(withSeparator(folder, style)).forEach([&](QStringView name, bool openable, bool) {
        if (openable && wildcardMatches(name, pattern))
            names.append(name.toString());
    });
    return names;
}

// One read of the folder gives each name with its open test and the hidden + archive test (a
// file left hidden by its owner's tools), so no path of the folder is resolved again. A name
// holds no separator, so collapsing the folder part once gives the same text as collapsing
// each path.
QStringList AddableFilesInFolder(const FolderReading& fs, const QString& folder,
                                 const QString& pattern, PathStyle style, const FolderFiles* known)
{
    const FolderFiles read = known ? FolderFiles() : fs.filesOf(withSeparator(folder, style));
    const QString prefix = CollapseBackslashes(folder + style.separator, style);
    QStringList entries;
    (known ? *known : read).forEach([&](QStringView name, bool openable, bool hiddenArchiveOnly) {
        if (openable && !hiddenArchiveOnly && !name.startsWith(u'~') && wildcardMatches(name, pattern))
            entries.append(joined(prefix, name));
    });
    return entries;
}
