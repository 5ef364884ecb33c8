#pragma once

#include "core/file_system.h"

/// The real file system of the machine the program runs on.
class NativeFileSystem final : public FileSystem
{
public:
    bool modificationTimeReadable(const QString& path) const override;
    std::optional<quint32> attributes(const QString& path) const override;
    int lookError(const QString& path) const override;
    std::optional<FileIdentity> identity(const QString& path, bool followLink) const override;
    std::optional<FileStamp> stamp(const QString& path, bool followLink) const override;
    /// Known by the kind of file system.
    qint64 timeResolutionNs(const QString& path) const override;
    std::optional<QString> canonicalPath(const QString& path) const override;
    qint64 fileSize(const QString& path) const override;
    bool isOpenableFile(const QString& path) const override;
    std::unique_ptr<QIODevice> openForReading(const QString& path) const override;

    QStringList readFolder(const QString& folder, FolderFiles* files) const override;
    TreeEntries treeEntries(const QString& folder) const override;
    /// Keeps the folders a walk met open, so that each folder is reached from its parent.
    std::unique_ptr<WalkReader> walkReader() const override;
    /// Knows on the file systems that never ignore case, in folders not set to ignore it.
    std::optional<QSet<QString>> exactNames(const QString& folder, qsizetype limit) const override;
    /// Known by the kind of file system, and the folder's own setting where it has one.
    bool ignoresCase(const QString& folder) const override;

    void removeLeftovers(const QString& folder) override;
    void createFolder(const QString& path) override;
    bool copyLink(const QString& source, const QString& folder, const QString& name,
                  bool replace) override;
    void setFolderStamp(const QString& path, const FileStamp& stamp) override;
    std::unique_ptr<CopySource> openCopySource(const QString& path,
                                               const std::optional<FileStamp>& judged) override;
    std::unique_ptr<CopyFolder> openCopyFolder(const QString& path) override;
    std::optional<CopyError> foreseeCopy(const QString& folder, const QString& name,
                                         bool replace) override;
    qint64 copyTimeStepNs(const QString& folder, bool unnamedOnly) override;
};
