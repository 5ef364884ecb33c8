#include "dropped_paths.h"

#include "core/path_info.h"
#include "platform/file_address.h"

#include <QMimeData>
#include <QUrl>

// The platform's file list: the local files of a URI list, in the drag source's order.
QStringList droppedPaths(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (const std::optional<QString> path = localFileOf(url))
            paths.append(*path);
    }
    return paths;
}

QStringList droppedFolders(const PathInfo& paths, const QMimeData* data)
{
    QStringList folders;
    for (const QString& path : droppedPaths(data)) {
        const auto attributes = paths.attributes(path);
        if (attributes && (*attributes & FileAttribute::Directory))
            folders.append(path);
    }
    return folders;
}
