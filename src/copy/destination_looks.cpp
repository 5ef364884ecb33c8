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
    // The rows of one source come one after another, with one name.
    LastName& last = m_lastName[ignoresCase ? 1 : 0];
    if (last.name.isNull() || last.name.constData() != target.name.constData()
        || last.name.size() != target.name.size() || last.source.constData() != source.constData()) {
        const qsizetype start = source.size() - target.name.size();
        const bool sourceHasName = source.endsWith(target.name) &&
                                   (start == 0 || source[start - 1] == separator);
        last = {target.name, source, sourceHasName ? start : -1,
                RunTarget::nameHash(target.name, ignoresCase)};
    }
    if (last.nameStart >= 0)
        return {prefix, same, qint32(last.nameStart), ignoresCase, source, last.hash};
    return {prefix, same, 0, ignoresCase, target.name, last.hash};
}

RunTarget DestinationLooks::targetAtPath(const QString& path)
{
    const QChar separator = PathStyle::native().separator;
    const qsizetype nameStart = path.lastIndexOf(separator) + 1;
    if (m_lastPathPrefixIndex < 0 || nameStart != m_lastPathPrefix.size()
        || !path.startsWith(m_lastPathPrefix)) {
        m_lastPathPrefix = path.first(nameStart);
        m_lastPathPrefixIndex = prefixAt(m_lastPathPrefix);
    }
    const qint32 same = m_folders[folderOfPrefix(m_lastPathPrefixIndex)].same;
    return {m_lastPathPrefixIndex, same, qint32(nameStart), m_folders[same].ignoresCase, path};
}

QString DestinationLooks::pathOf(const RunTarget& target) const
{
    QString path = m_prefixes[target.prefix].text;
    return path.append(target.name());
}

std::optional<qint32> DestinationLooks::folderNumber(const QString& folder)
{
    const Folder& entry = m_folders[folderAt(folder)];
    if (!entry.identity)
        return std::nullopt;
    return entry.same;
}

std::optional<FileStamp> DestinationLooks::standingAt(const RunTarget& key,
                                                      const TargetPath& target)
{
    const std::optional<QSet<QString>>& names = namesIn(m_prefixes[key.prefix].folderIndex);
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
    const bool ignoresCase = identity && same == index && m_disk.ignoresCase(folder);
    m_folders.append({folder, identity, same, ignoresCase, false, {}});
    m_folderIndex.insert(folder, index);
    return index;
}

qint32 DestinationLooks::prefixAt(const QString& prefix)
{
    // The same text at the same place is the same prefix: the entry holds it alive.
    for (const auto& [text, index] : m_recentPrefixes) {
        if (text.constData() == prefix.constData() && text.size() == prefix.size() && !text.isNull())
            return index;
    }
    auto found = m_prefixIndex.constFind(prefix);
    if (found == m_prefixIndex.cend()) {
        found = m_prefixIndex.insert(prefix, qint32(m_prefixes.size()));
        m_prefixes.append({prefix, TargetPath{prefix, {}}.folder()});
    }
    m_recentPrefixes[size_t(m_nextRecent++ % kRecentPrefixes)] = {prefix, *found};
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

// What the folder held when the run first looked: a name not there needs no look of its own
// (what this run put there is in its claims).
const std::optional<QSet<QString>>& DestinationLooks::namesIn(qint32 folder)
{
    Folder& entry = m_folders[folder];
    if (!entry.names) {
        // Every folder the run looks at is tidied, whether or not a copy goes there.
        m_disk.tidy(entry.path);
        entry.names = m_disk.exactNames(entry.path, kNamesKept);
    }
    return *entry.names;
}
