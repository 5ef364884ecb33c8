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

#include <optional>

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
    /// The folder at `folder`, std::nullopt when there is none.
    std::optional<FileIdentity> folderIdentity(const QString& folder);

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
        std::optional<FileIdentity> identity;
        // The first folder of the table with this identity; its own index when it has none.
        qint32 same;
        // Kept for the first spelling of a folder only: targets read it from there.
        bool ignoresCase;
        // The path is to be looked at afresh: its next look makes a new entry.
        bool forgotten = false;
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
    const std::optional<QSet<QString>>& namesIn(const QString& folder);

    DiskView& m_disk;
    QList<Folder> m_folders;
    QHash<QString, qint32> m_folderIndex;
    QHash<FileIdentity, qint32> m_firstWithIdentity;
    QList<Prefix> m_prefixes;
    QHash<QString, qint32> m_prefixIndex;
    // What each destination folder held when the run first looked: a name not there needs
    // no look of its own (what this run put there is in its claims).
    QHash<QString, std::optional<QSet<QString>>> m_namesIn;
};
