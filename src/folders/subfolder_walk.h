#pragma once

#include "core/folder_files.h"
#include "core/path_style.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class Dialogs;
class FolderReading;

/// The files of each folder a walk has read, by the folder as its list writes it.
using FilesSeen = QHash<QString, FolderFiles>;

/// Extends `folders` (each item ending in a separator) with every folder below its items,
/// breadth-first: all folders one level down grouped by parent in list order, then the next
/// level, and so on, each written as parent + name + separator. Folders that are hidden +
/// system (22, 1046, unless a root), paths at or over the style's path limit, bad names and
/// links that lead back to a folder above them are left out with everything below them. An
/// item whose listing is refused (EACCES/EPERM) or missing (ENOENT/ENOTDIR) is removed.
/// Runs `letEventsRun` as it goes. Unexpected failures are reported with this procedure's
/// own context; the caller sees none. With `filesSeen`, the files of each folder the walk
/// reads go there from the same read, for a caller that lists the folders' files next.
void GetSubDirectories2016(QStringList& folders, bool recurse, const FolderReading& fs, Dialogs& dialogs,
                           const std::function<void()>& letEventsRun,
                           PathStyle style = PathStyle::native(), FilesSeen* filesSeen = nullptr);

/// What the walk read of `folder` (an item of its list), or null when it did not read it.
const FolderFiles* seenFilesOf(const FilesSeen& filesSeen, const QString& folder);

/// True when the name holds a character that cannot stand in a name of the platform. With
/// the Windows style: a code point below 32, from 127 to 159, a "?" (what the ANSI code page
/// makes of a character it lacks), a replacement character or a lone surrogate. With the
/// POSIX style every byte but NUL may stand in a name, so only a character that no byte
/// stands for is bad (see nameFromBytes). An empty name is not bad.
bool HasBadCharacters(const QString& name, PathStyle style = PathStyle::native());
