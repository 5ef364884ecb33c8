#pragma once

#include "folder_files.h"

#include <QString>
#include <QStringList>

#include <optional>

class FileSystem;

/// What a folder walk asks of the file system, through one reader for the length of one
/// walk. A reader may keep the folders it met open until it is destroyed, so that each
/// folder is reached from its parent instead of through every folder above it: on a deep
/// tree, resolving each path from the top would cost the square of the depth.
class WalkReader
{
public:
    virtual ~WalkReader() = default;

    /// As FileSystem::attributes.
    virtual std::optional<quint32> attributes(const QString& path) = 0;

    /// As FileSystem::subFolders; with `files`, as FileSystem::subFoldersAndFiles.
    virtual QStringList subFolders(const QString& folder, FolderFiles* files) = 0;
};

/// A reader that puts every question to `fs` by its full path.
class PathWalkReader final : public WalkReader
{
public:
    explicit PathWalkReader(const FileSystem& fs) : m_fs(fs) {}

    std::optional<quint32> attributes(const QString& path) override;
    QStringList subFolders(const QString& folder, FolderFiles* files) override;

private:
    const FileSystem& m_fs;
};
