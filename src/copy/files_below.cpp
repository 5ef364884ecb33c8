/*
 * Counts the files with a stack of waiting folders instead of recursion: the first loop only seeds
 * it from below `subFolders`, and the second adds up the files of each folder it takes off and
 * pushes that folder's own sub-folders.
 */
#include "files_below.h"

#include "disk_view.h"

#include "core/path_helpers.h"

#include <QSet>

#include <system_error>

qint64 countFilesBelow(DiskView& disk, const QString& folder, const QStringList& subFolders,
                       const std::function<void(const QString& folder)>& beforeListing)
{
    QSet<FileIdentity> seen;
    QStringList waiting;
    for (const QString& subFolder : subFolders) {
        const QString path = joinPath(folder, subFolder);
        // Marked as seen although their files are not counted, so a link further down that leads
        // back here adds nothing.
        if (const auto identity = disk.identity(path, true))
            seen.insert(*identity);
        try {
            beforeListing(path);
            for (const QString& below : disk.subFolders(path))
                waiting.append(joinPath(path, below));
        } catch (const std::system_error&) {
        }
    }
    qint64 count = 0;
    while (!waiting.isEmpty()) {
        const QString path = waiting.takeLast();
        const auto identity = disk.identity(path, true);
        // Also ends loops made by links.
        if (!identity || seen.contains(*identity))
            continue;
        seen.insert(*identity);
        try {
            beforeListing(path);
            count += disk.filesIn(path).size();
            for (const QString& below : disk.subFolders(path))
                waiting.append(joinPath(path, below));
        } catch (const std::system_error&) {
        }
    }
    return count;
}
