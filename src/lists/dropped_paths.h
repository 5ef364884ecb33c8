#pragma once

#include <QStringList>

class PathInfo;
class QMimeData;

/// The local files and folders a drop carries, in the drag source's order; none when the
/// data holds no file list.
QStringList droppedPaths(const QMimeData* data);

/// The dropped paths that are folders now; a path that can no longer be queried is not one.
QStringList droppedFolders(const PathInfo& paths, const QMimeData* data);
