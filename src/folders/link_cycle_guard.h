#pragma once

#include "core/path_style.h"

#include <QHash>
#include <QString>

#include <optional>

class WalkReader;

/// Tells whether a symbolic link met in a walk leads back to a folder it was reached
/// through (or to one of that folder's ancestors), which would make the walk go round.
class LinkCycleGuard
{
public:
    LinkCycleGuard(WalkReader& reader, PathStyle style);

    /// True when `folder` (a link, as the walk writes it) resolves to a folder that holds one
    /// of the folders its path passes through, or is one of them.
    bool leadsBackUp(const QString& folder);

private:
    const std::optional<QString>& resolved(const QString& path);

    WalkReader& m_reader;
    PathStyle m_style;
    QHash<QString, std::optional<QString>> m_resolved; // each path resolved once per walk
};
