#pragma once

#include <QString>
#include <QStringList>

#include <dirent.h>
#include <sys/stat.h>

class FolderFiles;
class FolderReader;

/// What a directory entry is, following a link as a listing does.
struct EntryKind
{
    bool folder;
    bool regular;
    bool writable;
    bool link;
};

/// The kind of `entry` of the folder open as `dirFd`.
EntryKind kindOf(int dirFd, const dirent64& entry);

/// True for "." and "..".
bool isDots(const char* name);

/// A name starting with a dot is what a hidden file is here; a trailing separator (folder
/// entries carry one) is not part of the name.
bool hasHiddenName(const QString& path);

/// The Windows attribute value of a path from what lstat and stat say of it; `target` is
/// null for a link that leads nowhere.
quint32 attributeValue(bool link, const struct stat* target, bool hidden);

/// The names of the sub-folders of the folder `reader` has open, in listing order; with
/// `files`, what FileSystem::filesOf says of its files from the same read. Throws
/// std::system_error when reading fails.
QStringList readSubFolders(FolderReader& reader, FolderFiles* files);
