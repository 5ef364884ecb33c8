#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <optional>
#include <system_error>

// File names travel as UTF-8 bytes. A NUL would silently cut the path short, so such a
// path has no native form at all.
inline std::optional<QByteArray> nativePath(const QString& path)
{
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return std::nullopt;
    return path.toUtf8();
}

// Names are UTF-8 here; the direct conversion is several times faster than the locale's
// converter, which matters for listings of many thousands of names.
inline QString nameFromNative(const char* name)
{
    return QString::fromUtf8(name);
}

inline QByteArray nativePathOrThrow(const QString& path)
{
    auto native = nativePath(path);
    if (!native)
        throw std::system_error(path.isEmpty() ? ENOENT : EINVAL, std::generic_category());
    return *native;
}

[[noreturn]] inline void throwErrno()
{
    throw std::system_error(errno, std::generic_category());
}
