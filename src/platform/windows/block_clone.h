#pragma once

#include <QString>
#include <QtGlobal>

#include <windows.h>

/// The cluster size of the volume holding `folder` when its file system can make files share
/// blocks; 0 when it cannot or does not say.
qint64 cloneClusterSize(HANDLE folderHandle, const QString& folder);

/// Makes the empty `target` share all of `source`'s `size` bytes of blocks, on a volume of
/// `clusterSize` clusters. False, with the last error set, when the file system refuses;
/// the target is then empty again.
bool cloneBlocks(HANDLE source, HANDLE target, qint64 size, bool sparse, qint64 clusterSize);
