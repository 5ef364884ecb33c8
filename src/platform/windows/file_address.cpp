#include "platform/file_address.h"

#include "core/path_helpers.h"

#include <QDir>
#include <QUrl>

// "file:///C:/a.txt" is a drive's file and "file://server/share/a.txt" a network share's;
// Qt spells both with slashes. "localhost" names no server but this machine, as no host does
// ("file://localhost/C:/a.txt"): Qt would make it a share's name.
std::optional<QString> localFileOf(const QUrl& url)
{
    if (!url.isLocalFile())
        return std::nullopt;
    QUrl local = url;
    if (local.host().compare(u"localhost", Qt::CaseInsensitive) == 0)
        local.setHost(QString());
    const QString path = QDir::toNativeSeparators(local.toLocalFile());
    if (!isFullPath(path))
        return std::nullopt;
    return path;
}
