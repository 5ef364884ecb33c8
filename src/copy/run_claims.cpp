#include "run_claims.h"

#include <algorithm>

void RunClaims::claim(const RunTarget& target, const FileIdentity& sourceFile,
                      const QString& source, qint64 id)
{
    m_claims.insert(target, {sourceFile, id});
    if (target.text != source)
        m_otherSources.insert(id, source);
}

void RunClaims::release(const RunTarget& target)
{
    const auto found = m_claims.constFind(target);
    if (found == m_claims.cend())
        return;
    // The id has to be read before the erase, which invalidates the iterator.
    m_otherSources.remove(found->id);
    m_claims.erase(found);
}

std::optional<FileIdentity> RunClaims::sourceAt(const RunTarget& target) const
{
    const auto found = m_claims.constFind(target);
    if (found == m_claims.cend())
        return std::nullopt;
    return found->sourceFile;
}

std::optional<qint64> RunClaims::copyAt(const RunTarget& target) const
{
    const auto found = m_claims.constFind(target);
    if (found == m_claims.cend())
        return std::nullopt;
    return found->id;
}

QList<RunClaims::Copy> RunClaims::copies(const QSet<qint64>& ids) const
{
    QList<Copy> result;
    for (auto it = m_claims.cbegin(); it != m_claims.cend(); ++it) {
        if (ids.contains(it->id))
            result.append({it->id, m_otherSources.value(it->id, it.key().text), it.key()});
    }
    // A QHash iterates in arbitrary order, so the ids give the result its order.
    std::sort(result.begin(), result.end(),
              [](const Copy& a, const Copy& b) { return a.id < b.id; });
    return result;
}
