#pragma once

#include "folder_files.h"

#include <QString>
#include <QStringList>

#include <optional>

class FolderReading;
class PathInfo;

/// What a folder walk asks of the file system, through one reader for the length of one
/// walk. A reader may keep the folders it met open until it is destroyed, so that each
/// folder is reached from its parent instead of through every folder above it: on a deep
/// tree, resolving each path from the top would cost the square of the depth.
class WalkReader
{
public:
    virtual ~WalkReader() = default;

    /// As PathInfo::attributes.
    virtual std::optional<quint32> attributes(const QString& path) = 0;

    /// As PathInfo::canonicalPath.
    virtual std::optional<QString> canonicalPath(const QString& path) = 0;

    /// As FolderReading::readFolder.
    virtual QStringList subFolders(const QString& folder, FolderFiles* files) = 0;
};

/// A reader that puts every question to the file system by its full path.
class PathWalkReader final : public WalkReader
{
public:
    PathWalkReader(const PathInfo& paths, const FolderReading& folders)
        : m_paths(paths)
        , m_folders(folders)
    {}

    std::optional<quint32> attributes(const QString& path) override;
    std::optional<QString> canonicalPath(const QString& path) override;
    QStringList subFolders(const QString& folder, FolderFiles* files) override;

private:
    const PathInfo& m_paths;
    const FolderReading& m_folders;
};
