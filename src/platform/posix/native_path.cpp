/*
 * Resolution goes through realpath, so the path must exist; an empty one fails before the system
 * is asked.
 */
#include "native_path.h"

#include <climits>
#include <cstdlib>

std::optional<QString> canonicalNativePath(const QString& path)
{
    const auto native = nativePath(path);
    if (!native)
        return std::nullopt;
    char resolved[PATH_MAX];
    if (!::realpath(native->constData(), resolved))
        return std::nullopt;
    return nameFromNative(resolved);
}
