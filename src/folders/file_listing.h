#pragma once

#include "core/path_style.h"

#include <QString>
#include <QStringList>

class FolderReading;
class PathInfo;
class FolderFiles;

/// True when `path` opens as an existing file without asking for access rights. False for
/// folders, missing files and names the platform cannot take; never throws.
bool FileExistsStrict(const PathInfo& fs, const QString& path);

/// The names of the files of `folder` that match the wildcard `pattern`, hidden ones
/// included, in listing order, keeping only those FileExistsStrict accepts. A missing
/// separator at the end of the folder is added first. Empty when no name passes or the
/// folder cannot be listed.
QStringList ListMatchingFiles(const FolderReading& fs, const QString& folder, const QString& pattern,
                              PathStyle style = PathStyle::native());

/// The source entries one folder of a walk contributes: every file ListMatchingFiles finds
/// for `pattern` in `folder` (written without its trailing separator), except names that
/// begin with "~" and files whose attribute value is exactly hidden + archive (34); each
/// entry is the folder, a separator and the name, doubled separators collapsed. Empty when
/// the folder cannot be listed. `known` is a read of the folder made moments ago by a walk
/// (see GetSubDirectories2016); without one the folder is read now.
QStringList AddableFilesInFolder(const FolderReading& fs, const QString& folder,
                                 const QString& pattern, PathStyle style = PathStyle::native(),
                                 const FolderFiles* known = nullptr);
