#pragma once

#include "run_target.h"

#include "core/file_identity.h"
#include "core/file_stamp.h"
#include "core/target_path.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

class DiskView;

/// What a run has seen of the folders it copies into, each looked at once: whether a folder
/// exists and which folder it is, whether it ignores case, and what names it held. Gives each
/// target its compact form, in which targets in one folder meet however the folder is spelled.
class DestinationLooks
{
public:
    explicit DestinationLooks(DiskView& disk) : m_disk(disk) {}

    /// `target` as the run keeps it; its name taken from `source` where it is the same.
    RunTarget targetOf(const TargetPath& target, const QString& source);
    /// The file at `path` as a target, as a copy there would be kept.
    RunTarget targetAtPath(const QString& path);
    /// The target's path as its row spelled it.
    QString pathOf(const RunTarget& target) const;
    /// The folder a target goes into, as its row spelled it.
    const QString& folderPathOf(const RunTarget& target) const
    {
        return m_prefixes[target.prefix].folder;
    }
    /// The folder a target goes into, std::nullopt when it did not exist when looked at.
    std::optional<FileIdentity> folderOf(const RunTarget& target) const
    {
        return m_folders[target.sameFolder].identity;
    }
    /// The run's number for the folder at `folder`, the one targets in it carry as
    /// RunTarget::sameFolder; std::nullopt when there is no folder there.
    std::optional<qint32> folderNumber(const QString& folder);

    /// What stands at `target`, never following a link; std::nullopt when nothing does. A
    /// name that was not in its folder when the run first looked there is taken to be free
    /// still. Every folder looked at is tidied of leftover copies first.
    std::optional<FileStamp> standingAt(const RunTarget& key, const TargetPath& target);

    /// Looks at `folder` afresh from now on (the run is about to create it).
    void forget(const QString& folder);

private:
    // A folder the run looked at, once per spelling.
    struct Folder
    {
        QString path;
        std::optional<FileIdentity> identity;
        // The first folder of the table with this identity; its own index when it has none.
        qint32 same;
        // Kept for the first spelling of a folder only: targets read it from there.
        bool ignoresCase;
        // The path is to be looked at afresh: its next look makes a new entry.
        bool forgotten = false;
        // What it held when the run first looked (see namesIn()), once looked.
        std::optional<std::optional<QSet<QString>>> names;
    };
    // The part of a target's path up to its name, and the folder that names, once known.
    struct Prefix
    {
        QString text;
        QString folder;
        qint32 folderIndex = -1;
    };

    qint32 folderAt(const QString& folder);
    qint32 prefixAt(const QString& prefix);
    qint32 folderOfPrefix(qint32 prefix);
    const std::optional<QSet<QString>>& namesIn(qint32 folder);

    DiskView& m_disk;
    QList<Folder> m_folders;
    QHash<QString, qint32> m_folderIndex;
    QHash<FileIdentity, qint32> m_firstWithIdentity;
    QList<Prefix> m_prefixes;
    QHash<QString, qint32> m_prefixIndex;
    // The prefixes of the last rows, found by the text they share with the plan (a row's
    // prefix is its destination's own), so that most rows need no lookup by text.
    static constexpr qsizetype kRecentPrefixes = 8;
    std::array<std::pair<QString, qint32>, kRecentPrefixes> m_recentPrefixes;
    qsizetype m_nextRecent = 0;
    // The last name targetOf() gave a target, for a source; its hash, and where the source
    // has it (-1 where it does not), for folders that tell case and those that do not.
    struct LastName
    {
        QString name;
        QString source;
        qsizetype nameStart = -1;
        size_t hash = 0;
    };
    std::array<LastName, 2> m_lastName;
    // The folder part of the last path looked at by targetAtPath(), and its prefix: the files
    // of one folder are looked at one after another.
    QString m_lastPathPrefix;
    qint32 m_lastPathPrefixIndex = -1;
};
