#pragma once

#include <QString>
#include <QStringList>

class FolderFiles;

/// The names of the sub-folders of `folder`, in listing order (a link or junction to a
/// folder is one); with `files`, what FileSystem::filesOf says of its other entries from the
/// same read. Throws std::system_error when the folder cannot be listed.
QStringList readSubFolders(const QString& folder, FolderFiles* files);
