#include "platform/file_address.h"

#include "core/name_bytes.h"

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

// The path comes from the bytes the address escapes: a name that is not UTF-8 arrives as the
// escapes of its bytes, and decoding them as UTF-8 would name another file.
std::optional<QString> localFileOf(const QUrl& url)
{
    if (!url.isLocalFile() || !namesThisMachine(url))
        return std::nullopt;
    const QString path =
        nameFromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
    if (!path.startsWith(u'/'))
        return std::nullopt;
    return path;
}
