#pragma once

#include "disk_view.h"

class FileSystem;

/// The disk as it is: what a run's judge reads.
class LiveDiskView final : public DiskView
{
public:
    explicit LiveDiskView(FileSystem& fileSystem) : m_fs(fileSystem) {}

    std::optional<FileStamp> stamp(const QString& path, bool followLink) override;
    std::optional<FileIdentity> identity(const QString& path, bool followLink) override;
    bool isFolder(const QString& path) override;
    std::optional<QString> canonicalPath(const QString& path) override;
    int lookError(const QString& path) override;
    QStringList subFolders(const QString& folder) override;
    TreeEntries treeEntries(const QString& folder) override;
    QStringList filesIn(const QString& folder) override;
    void createFolder(const QString& path) override;
    CopyReason whyNoSource(const QString& source) override;
    std::optional<QSet<QString>> exactNames(const QString& folder, qsizetype limit) override;
    bool ignoresCase(const QString& folder) override;
    qint64 timeResolutionNs(const QString& path) override;
    qint64 copyTimeStepNs(const QString& folder) override;
    void tidy(const QString& folder) override;

private:
    // Has to outlive the view, which holds no other state.
    FileSystem& m_fs;
};
