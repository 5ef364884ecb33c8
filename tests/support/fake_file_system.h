#pragma once

#include "core/file_system.h"
#include "core/path_style.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <cerrno>
#include <mutex>

/// An in-memory file system for what this machine cannot show: Windows paths and
/// attribute values, access refused while running as root, failures at a chosen call, and
/// several disks without mounting any.
class FakeFileSystem final : public FileSystem
{
public:
    explicit FakeFileSystem(PathStyle style = PathStyle::windows());

    void addFolder(const QString& path, quint32 attributes = FileAttribute::Directory);
    /// Everything at and below `folder` lies on a disk of its own from now on, as if a
    /// drive were mounted there; the rest stays on the first disk.
    void addDisk(const QString& folder);
    void addFile(const QString& path, const QByteArray& content = {},
                 quint32 attributes = FileAttribute::Archive);
    /// Names that differ only in case name one entry from now on, as on Windows' own disks;
    /// each entry keeps the spelling it was made with.
    void ignoreCase();
    bool contains(const QString& path) const;
    QByteArray content(const QString& path) const;

    /// Listing this folder fails with the error number (EACCES, ENOENT, ...).
    void failListing(const QString& folder, int error);
    /// Reading this file, for a copy too, fails once this many bytes have been read.
    void failReadingAfter(const QString& path, qint64 bytes);
    /// Creating this folder fails with the error number.
    void failCreateFolder(const QString& path, int error);
    /// Copying this source, or into this folder, fails with the error number once this many
    /// bytes are written.
    void failCopyAfter(const QString& path, qint64 bytes, int error);
    /// Each read of this source for a copy takes this long, so a copy is caught under way.
    void readSlowly(const QString& source, int milliseconds);
    /// Asking this file's size takes this long, so a run is caught while it measures.
    void measureSlowly(const QString& path, int milliseconds);
    /// Each write of a copy into this folder takes this long.
    void writeSlowly(const QString& folder, int milliseconds);
    /// This source is found changed when its copies are complete.
    void changeWhileCopied(const QString& source);
    /// Files in this folder read back from the disk with their first byte changed, as from a
    /// disk that corrupts what it is given.
    void corruptOnDisk(const QString& folder);

    bool modificationTimeReadable(const QString& path) const override;
    std::optional<quint32> attributes(const QString& path) const override;
    int lookError(const QString& path) const override { return contains(path) ? 0 : ENOENT; }
    std::optional<FileIdentity> identity(const QString& path, bool followLink) const override;
    /// Each file written has a modification time of its own: copies here keep no source's.
    std::optional<FileStamp> stamp(const QString& path, bool followLink) const override;
    qint64 timeResolutionNs(const QString&) const override { return 1; }
    /// The path itself when it exists: this file system has no links.
    std::optional<QString> canonicalPath(const QString& path) const override;
    qint64 fileSize(const QString& path) const override;
    bool isOpenableFile(const QString& path) const override;
    std::unique_ptr<QIODevice> openForReading(const QString& path) const override;

    QStringList readFolder(const QString& folder, FolderFiles* files) const override;
    /// The fake has no links: every entry is a file or a folder.
    TreeEntries treeEntries(const QString& folder) const override;
    std::unique_ptr<WalkReader> walkReader() const override;
    bool ignoresCase(const QString&) const override { return m_ignoresCase; }

    /// Copies here leave no temporaries behind, so there is never anything to remove.
    void removeLeftovers(const QString&) override {}
    void createFolder(const QString& path) override;
    bool copyLink(const QString&, const QString&, const QString&, bool) override
    {
        throw CopyError(CopySide::Source, ENOTSUP);
    }
    void setFolderStamp(const QString&, const FileStamp&) override {}
    std::unique_ptr<CopySource> openCopySource(const QString& path,
                                               const std::optional<FileStamp>& judged) override;
    std::unique_ptr<CopyFolder> openCopyFolder(const QString& path) override;
    std::optional<CopyError> foreseeCopy(const QString& folder, const QString& name,
                                         bool replace) override;
    qint64 copyTimeStepNs(const QString& folder, bool) override { return timeResolutionNs(folder); }

private:
    friend class FakeCopyFolder;
    friend class FakeCopyTarget;
    struct Entry
    {
        bool folder = false;
        quint32 attributes = 0;
        QByteArray content;
        quint64 inode = 0;
        QString name = {}; // as spelled when made
    };
    /// `path` as the disk holds it: separators collapsed, none at the end.
    QString spelled(const QString& path) const;
    /// The entry's key: its path as spelled, in one case where names ignore it.
    QString key(const QString& path) const;
    /// The identity of the entry under `key`: its inode on the disk it lies on.
    FileIdentity identityOf(const QString& key, const Entry& entry) const;
    QString parentOf(const QString& key) const;
    QStringList children(const QString& folder, bool folders) const;
    void add(const QString& path, Entry entry);
    void remove(const QString& key);

    /// Puts a finished copy in place, as the real file system's rename or link would.
    bool place(const QString& path, const QByteArray& content, bool replace);
    /// The injected fault of copies from `source` into `folder`: bytes written before it
    /// strikes, and the error.
    std::optional<std::pair<qint64, int>> copyFault(const QString& source,
                                                    const QString& folder) const;

    // The copy engine works on threads of its own.
    mutable std::recursive_mutex m_mutex;
    PathStyle m_style;
    bool m_ignoresCase = false;
    quint64 m_nextInode = 1;
    QList<QString> m_order; // listing order is the order of creation
    QStringList m_disks;    // the folder of each disk after the first, by key
    QHash<QString, Entry> m_entries;
    QHash<QString, int> m_listingErrors;
    QHash<QString, qint64> m_readLimits;
    QHash<QString, int> m_createErrors;
    struct CopyFault
    {
        qint64 bytes;
        int error;
    };
    QHash<QString, CopyFault> m_copyFaults;
    QHash<QString, int> m_slowReads;
    QHash<QString, int> m_slowWrites;
    QHash<QString, int> m_slowSizes;
    QSet<QString> m_changing;
    QSet<QString> m_corrupting;
};

/// A fake disk's path written once, the POSIX way ("/d/a.txt"), as the platform built for
/// spells it: on Windows on drive C ("C:\d\a.txt").
QString nativeStyle(QStringView posixPath);
