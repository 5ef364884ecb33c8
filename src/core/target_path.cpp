#include "target_path.h"

#include "path_helpers.h"

QString TargetPath::folder(PathStyle style) const
{
    if (prefix.size() <= 1)
        return prefix.isEmpty() ? QString(style.separator) : prefix;
    return prefix[prefix.size() - 2] == u':' ? prefix : prefix.chopped(1);
}

// Collapsing works on runs of separators only, and the name starts none: collapsing the
// prefix alone gives what collapsing the joined path would.
TargetPath targetIn(const QString& destination, const QString& name, PathStyle style)
{
    return {CollapseBackslashes(destination + style.separator, style), name};
}

TargetPath targetAt(const QString& path, PathStyle style)
{
    const qsizetype nameStart = path.lastIndexOf(style.separator) + 1;
    return {path.first(nameStart), path.sliced(nameStart)};
}
