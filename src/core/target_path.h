#pragma once

#include "path_style.h"

#include <QString>

/// Where one copy goes, as its row spells it: the part up to and with the separator before
/// the name, and the name. The two travel apart from the plan to the engine, so that no
/// step has to find the name in a joined path again.
struct TargetPath
{
    QString prefix;
    QString name;

    /// The whole path, as the preview shows it and messages name it.
    QString path() const { return prefix + name; }
    /// The folder the copy goes into: the prefix without its last separator, which a root
    /// (a lone separator, a drive's root) keeps.
    QString folder(PathStyle style = PathStyle::native()) const;
};

/// The target named `name` in the destination entry `destination`: the two joined with a
/// separator, doubled separators collapsed as CollapseBackslashes does; the name, having
/// none, is never changed by it.
TargetPath targetIn(const QString& destination, const QString& name, PathStyle style = PathStyle::native());

/// `path` cut at its last separator, for a path that did not come from a plan.
TargetPath targetAt(const QString& path, PathStyle style = PathStyle::native());
