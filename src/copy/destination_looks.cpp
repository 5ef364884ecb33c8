#include "destination_looks.h"

#include "disk_view.h"

#include "core/path_style.h"

namespace {

// The most names of a destination folder read at once: about 10 ms of the judge's time. A
// larger folder has every target looked at on its own.
constexpr qsizetype kNamesKept = 10'000;

} // namespace

RunTarget DestinationLooks::targetOf(const TargetPath& target, const QString& source)
{
    const QChar separator = PathStyle::native().separator;
    const qint32 prefix = prefixAt(target.prefix);
    const qint32 same = m_folders[folderOfPrefix(prefix)].same;
    const bool ignoresCase = m_folders[same].ignoresCase;
    const qsizetype sourceNameStart = source.size() - target.name.size();
    const bool sourceHasName = source.endsWith(target.name) &&
                               (sourceNameStart == 0 || source[sourceNameStart - 1] == separator);
    if (sourceHasName)
        return {prefix, same, qint32(sourceNameStart), ignoresCase, source};
    return {prefix, same, 0, ignoresCase, target.name};
}

QString DestinationLooks::pathOf(const RunTarget& target) const
{
    QString path = m_prefixes[target.prefix].text;
    return path.append(target.name());
}

std::optional<FileIdentity> DestinationLooks::folderIdentity(const QString& folder)
{
    return m_folders[folderAt(folder)].identity;
}

std::optional<FileStamp> DestinationLooks::standingAt(const RunTarget& key,
                                                      const TargetPath& target)
{
    const std::optional<QSet<QString>>& names = namesIn(folderPathOf(key));
    if (names && !names->contains(target.name))
        return std::nullopt;
    return m_disk.stamp(target.path(), false);
}

void DestinationLooks::forget(const QString& folder)
{
    // A new entry for the path: the targets known by the old one stay apart from its.
    const auto found = m_folderIndex.constFind(folder);
    if (found != m_folderIndex.cend()) {
        m_folders[*found].forgotten = true;
        m_folderIndex.erase(found);
    }
    m_namesIn.remove(folder);
}

qint32 DestinationLooks::folderAt(const QString& folder)
{
    const auto found = m_folderIndex.constFind(folder);
    if (found != m_folderIndex.cend())
        return *found;
    const auto index = qint32(m_folders.size());
    const std::optional<FileIdentity> identity = m_disk.identity(folder, true);
    qint32 same = index;
    if (identity)
        same = *m_firstWithIdentity.insert(*identity, m_firstWithIdentity.value(*identity, index));
    m_folders.append({identity, same, identity && same == index && m_disk.ignoresCase(folder)});
    m_folderIndex.insert(folder, index);
    return index;
}

qint32 DestinationLooks::prefixAt(const QString& prefix)
{
    auto found = m_prefixIndex.constFind(prefix);
    if (found == m_prefixIndex.cend()) {
        found = m_prefixIndex.insert(prefix, qint32(m_prefixes.size()));
        m_prefixes.append({prefix, TargetPath{prefix, {}}.folder()});
    }
    return *found;
}

// Each prefix keeps its folder's entry, so that a row finds its folder without spelling it.
qint32 DestinationLooks::folderOfPrefix(qint32 prefix)
{
    Prefix& entry = m_prefixes[prefix];
    if (entry.folderIndex < 0 || m_folders[entry.folderIndex].forgotten)
        entry.folderIndex = folderAt(entry.folder);
    return entry.folderIndex;
}

const std::optional<QSet<QString>>& DestinationLooks::namesIn(const QString& folder)
{
    auto found = m_namesIn.find(folder);
    if (found == m_namesIn.end()) {
        // Every folder the run looks at is tidied, whether or not a copy goes there.
        m_disk.tidy(folder);
        found = m_namesIn.insert(folder, m_disk.exactNames(folder, kNamesKept));
    }
    return *found;
}
