/*
 * Passes each question of a walk on, by full path, to the two objects given at construction, which
 * must outlive the reader.
 */
#include "walk_reader.h"

#include "folder_reading.h"
#include "path_info.h"

std::optional<quint32> PathWalkReader::attributes(const QString& path)
{
    return m_paths.attributes(path);
}

std::optional<QString> PathWalkReader::canonicalPath(const QString& path)
{
    return m_paths.canonicalPath(path);
}

QStringList PathWalkReader::subFolders(const QString& folder, FolderFiles* files)
{
    return m_folders.readFolder(folder, files);
}
