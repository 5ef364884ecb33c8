#include "dropped_paths.h"

#include "core/name_bytes.h"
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

// The file's path from the bytes the address escapes: a name that is not UTF-8 arrives as the
// escapes of its bytes, and decoding them as UTF-8 would name another file.
QString pathOf(const QUrl& url)
{
    return nameFromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

} // namespace

// The platform's file list: the local files of a URI list, in the drag source's order.
QStringList droppedPaths(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        // An address naming another machine, or no full path ("file:name"), has no local file
        // behind it.
        if (!url.isLocalFile() || !namesThisMachine(url))
            continue;
        const QString path = pathOf(url);
        if (path.startsWith(u'/'))
            paths.append(path);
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
