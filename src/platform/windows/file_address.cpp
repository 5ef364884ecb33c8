#include "platform/file_address.h"

#include "core/path_helpers.h"

#include <QDir>
#include <QUrl>

// "file:///C:/a.txt" is a drive's file and "file://server/share/a.txt" a network share's;
// Qt spells both with slashes.
std::optional<QString> localFileOf(const QUrl& url)
{
    if (!url.isLocalFile())
        return std::nullopt;
    const QString path = QDir::toNativeSeparators(url.toLocalFile());
    if (!isFullPath(path))
        return std::nullopt;
    return path;
}
