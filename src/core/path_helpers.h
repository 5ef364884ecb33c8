#pragma once

#include "path_style.h"

#include <QString>

class PathInfo;

/// The text after the last separator: the whole path when it has none, "" when it ends with one.
QString FileNameFromPath(const QString& path, PathStyle style = PathStyle::native());

/// Replaces each pair of adjacent separators by one in a single left-to-right pass (so three
/// in a row become two); a leading run of any length becomes `style.leadingSeparators`
/// separators. Nothing else changes.
QString CollapseBackslashes(const QString& path, PathStyle style = PathStyle::native());

/// True when the path's modification time can be read; false on any failure.
bool PathExists(const PathInfo& fs, const QString& path);

/// True when the path's attributes carry the directory bit; false when they cannot be read.
bool IsFolder(const PathInfo& fs, const QString& path);

/// The folder without its last character, a separator; a root (a lone separator) keeps it.
QString withoutLastSeparator(const QString& folder);

/// The folder part of a path: what comes before its last separator; a root, or a drive's
/// root, keeps its separator.
QString parentFolder(const QString& path, PathStyle style = PathStyle::native());

/// The source entry of a folder copied with all its sub-folders, at every depth (a tree): the
/// folder, a separator and "**".
QString treeSource(const QString& folder, PathStyle style = PathStyle::native());
/// True for the source entry of a tree.
bool isTreeSource(const QString& source, PathStyle style = PathStyle::native());
/// The folder of a tree's source entry, without its last separator.
QString treeFolderOf(const QString& source);

/// Joins a folder and a name with one separator, unless the folder already ends with one.
QString joinPath(const QString& folder, const QString& name, PathStyle style = PathStyle::native());

/// True when `path` leads to the same place whatever the working folder: it starts at the
/// root ("/x"), or on Windows at a drive's root ("C:\x") or a network share ("\\server\share").
bool isFullPath(const QString& path, PathStyle style = PathStyle::native());

/// `typed` with each slash a backslash on Windows, which takes either; as it is elsewhere.
QString withNativeSeparators(const QString& typed, PathStyle style = PathStyle::native());

/// Where `typed`, given in `workingFolder`, leads, as the system would find it. A full path
/// stays as it is; "." is the working folder and leading "./" are dropped ("./" alone is the
/// working folder as a folder row). On Windows slashes are taken as backslashes, a path that
/// starts with one separator starts at the working folder's drive or share, and "D:name" is
/// taken from the working folder when that is on drive D, else from the root of D.
QString fullPathFrom(const QString& workingFolder, const QString& typed,
                     PathStyle style = PathStyle::native());
