#pragma once

#include "core/name_bytes.h"

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

// A path goes to the system as the bytes its text stands for. A NUL would silently cut the
// path short, so such a path has no native form at all.
inline std::optional<QByteArray> nativePath(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    return bytesFromName(path);
}

// Every name the system lists becomes text that turns back into the same bytes.
inline QString nameFromNative(const char* name)
{
    return nameFromBytes(QByteArrayView(name, qsizetype(std::strlen(name))));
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

/// The path with every symbolic link resolved; std::nullopt when it cannot be resolved.
std::optional<QString> canonicalNativePath(const QString& path);
