#pragma once

#include "disk_view.h"

#include <QHash>
#include <QPair>

class FileSystem;

/// The disk as a dry run's judge reads it: the real disk, with the copies and folders the run
/// would have made by now laid over it, so that later rows meet them as they would meet the
/// run's. Writes nothing. What it made is known by the folder it is in, however that folder
/// is spelled; each copy and folder it made has an identity of its own that no real file has.
class DryDiskView final : public DiskView
{
public:
    explicit DryDiskView(FileSystem& fileSystem) : m_fs(fileSystem) {}

    /// From now on a copy of `source` (its stamp as read) stands at `name` in `folder`.
    void addCopy(const QString& folder, const QString& name, const FileStamp& source);
    /// True when `path` is a copy the dry run made.
    bool isMade(const QString& path);
    /// True when `path` is a folder the dry run made.
    bool isMadeFolder(const QString& path);

    std::optional<FileStamp> stamp(const QString& path, bool followLink) override;
    std::optional<FileIdentity> identity(const QString& path, bool followLink) override;
    bool isFolder(const QString& path) override;
    std::optional<QString> canonicalPath(const QString& path) override;
    int lookError(const QString& path) override;
    QStringList subFolders(const QString& folder) override;
    QStringList filesIn(const QString& folder) override;
    /// The real entries, and what the dry run made there: its copies and links as files, its
    /// folders as folders.
    TreeEntries treeEntries(const QString& folder) override;
    /// Makes the folder in the overlay where the run could make it; throws std::system_error
    /// with the error the run would meet otherwise, as far as can be told beforehand.
    void createFolder(const QString& path) override;
    CopyReason whyNoSource(const QString& source) override;
    std::optional<QSet<QString>> exactNames(const QString& folder, qsizetype limit) override;
    bool ignoresCase(const QString& folder) override;
    qint64 timeResolutionNs(const QString& path) override;
    /// Found with a file without a name only: a dry run names nothing.
    qint64 copyTimeStepNs(const QString& folder) override;
    /// A dry run takes nothing away.
    void tidy(const QString&) override {}

private:
    // What the dry run made in one folder, in the order it made it.
    struct Made
    {
        QHash<QString, FileStamp> copies; // by name as the folder tells names apart
        QStringList copyNames;
        QHash<QString, FileIdentity> folders;
        QStringList folderNames;
        bool ignoresCase = false;
    };

    QString followed(const QString& path);
    std::optional<FileIdentity> folderAt(const QString& path);
    Made* madeIn(const QString& folder);
    Made& madeInto(const FileIdentity& folder, const QString& path);
    std::optional<FileIdentity> madeFolderAt(const QString& path);
    QString realFolderOf(const QString& path);
    const FileStamp* madeCopyAt(const QString& path);
    static QString keyOf(const Made& made, const QString& name);
    FileIdentity newIdentity(quint64 device);

    FileSystem& m_fs;
    QHash<FileIdentity, Made> m_made; // by the folder it was made in
    QHash<QString, std::optional<FileIdentity>> m_realFolders; // as looked at, by path
    quint64 m_madeCount = 0;
};
