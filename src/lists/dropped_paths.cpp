#include "dropped_paths.h"

#include "core/path_info.h"

#include <QMimeData>
#include <QSysInfo>
#include <QUrl>

namespace {

// A file address names this machine when it names no host, "localhost" or the machine's
// own name; some file managers write one of the latter two.
bool namesThisMachine(const QUrl& url)
{
    const QString host = url.host();
    return host.isEmpty() || host.compare(u"localhost", Qt::CaseInsensitive) == 0 ||
           host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

} // namespace

// The platform's file list: the local files of a URI list, in the drag source's order.
QStringList droppedPaths(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (QUrl url : data->urls()) {
        // An address naming another machine has no local file behind it.
        if (!url.isLocalFile() || !namesThisMachine(url))
            continue;
        url.setHost(QString());
        paths.append(url.toLocalFile());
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
