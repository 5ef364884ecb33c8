#pragma once

#include <QStringList>

#include <functional>

class DiskView;

/// How many files lie two or more levels below `folder`, in the sub-folders of its
/// `subFolders`: the files a folder row leaves out. A folder that cannot be listed counts
/// nothing; a folder reached again through a link is counted once. `beforeListing` is called
/// with each folder before it is listed.
qint64 countFilesBelow(DiskView& disk, const QString& folder, const QStringList& subFolders,
                       const std::function<void(const QString& folder)>& beforeListing);
