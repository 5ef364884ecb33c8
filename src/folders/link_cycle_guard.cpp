#include "link_cycle_guard.h"

#include "core/walk_reader.h"

LinkCycleGuard::LinkCycleGuard(WalkReader& reader, PathStyle style) : m_reader(reader), m_style(style) {}

const std::optional<QString>& LinkCycleGuard::resolved(const QString& path)
{
    auto found = m_resolved.find(path);
    if (found == m_resolved.end())
        found = m_resolved.insert(path, m_reader.canonicalPath(path));
    return *found;
}

// Every folder the link's path passes through is compared with where the link leads: when
// the target holds one of them, walking the link would come back to the link again.
bool LinkCycleGuard::leadsBackUp(const QString& folder)
{
    const std::optional<QString> target = m_reader.canonicalPath(folder);
    if (!target)
        return false;
    const QString targetAsParent =
        target->endsWith(m_style.separator) ? *target : *target + m_style.separator;
    qsizetype end = folder.size();
    while (end > 0 && folder[end - 1] == m_style.separator)
        --end;
    for (qsizetype cut = folder.lastIndexOf(m_style.separator, end - 1); cut >= 0;
         cut = cut == 0 ? -1 : folder.lastIndexOf(m_style.separator, cut - 1)) {
        const std::optional<QString>& passed = resolved(folder.left(cut + 1));
        if (passed && (*passed == *target || passed->startsWith(targetAsParent)))
            return true;
    }
    return false;
}
