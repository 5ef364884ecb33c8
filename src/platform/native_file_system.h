#pragma once

#include "core/file_system.h"

/// The real file system of the machine the program runs on.
class NativeFileSystem final : public FileSystem
{
public:
    bool modificationTimeReadable(const QString& path) const override;
    std::optional<quint32> attributes(const QString& path) const override;
    void setAttributesNormal(const QString& path) override;
    QStringList listFiles(const QString& folder, const QString& pattern) const override;
    FolderFiles filesOf(const QString& folder) const override;
    std::optional<QString> canonicalPath(const QString& path) const override;
    bool isOpenableFile(const QString& path) const override;
    QStringList subFolders(const QString& folder) const override;
    QStringList subFoldersAndFiles(const QString& folder, FolderFiles& files) const override;
    /// Keeps the folders a walk met open, so that each folder is reached from its parent.
    std::unique_ptr<WalkReader> walkReader() const override;
    void createFolder(const QString& path) override;
    bool deleteFile(const QString& path) override;
    bool forceDeleteFile(const QString& path) override;
    QStringList filesIn(const QString& folder) const override;
    bool sameFile(const QString& first, const QString& second) const override;
    void copyToNewFile(const QString& source, const QString& target,
                       const std::function<void()>& betweenPieces) override;
    void renameFile(const QString& from, const QString& to, bool replace) override;
    std::unique_ptr<QIODevice> openForReading(const QString& path) const override;
};
