#include "walk_reader.h"

#include "file_system.h"

std::optional<quint32> PathWalkReader::attributes(const QString& path)
{
    return m_fs.attributes(path);
}

QStringList PathWalkReader::subFolders(const QString& folder, FolderFiles* files)
{
    return files ? m_fs.subFoldersAndFiles(folder, *files) : m_fs.subFolders(folder);
}

// A file system without a reader of its own answers a walk path by path.
std::unique_ptr<WalkReader> FileSystem::walkReader() const
{
    return std::make_unique<PathWalkReader>(*this);
}
