#pragma once

#include <QStringList>

#include <functional>

class FileSystem;

/// How many files lie two or more levels below `folder`, in the sub-folders of its
/// `subFolders`: the files a folder row leaves out. A folder that cannot be listed counts
/// nothing; a folder reached again through a link is counted once. Calls `keepAlive`
/// between folders.
qint64 countFilesBelow(const FileSystem& fs, const QString& folder, const QStringList& subFolders,
                       const std::function<void()>& keepAlive);
