/*
 * Creates a folder together with its missing parents, from the top down.
 */
#include "missing_folders.h"

#include "core/file_system.h"
#include "core/path_helpers.h"

void CreateMissingFolders(FileSystem& fs, const QString& folder, PathStyle style)
{
    qsizetype end = folder.size();
    // Stops at one character, so a root "/" survives.
    while (end > 1 && folder[end - 1] == style.separator)
        --end;
    const QString path = folder.left(end);
    if (path.isEmpty() || IsFolder(fs, path))
        return;
    const qsizetype cut = path.lastIndexOf(style.separator);
    // "/a/b" creates "/a" first; there the cut is 0 and the recursion ends.
    if (cut > 0)
        CreateMissingFolders(fs, path.left(cut), style);
    fs.createFolder(path);
}
