#pragma once

#include "file_identity.h"

#include <QtGlobal>

/// What one look at a file tells without opening it: which file it is, its kind, size and
/// modification time (kept by its file system to that file system's own resolution).
struct FileStamp
{
    FileIdentity identity;
    bool regular = false;
    qint64 size = 0;
    /// Nanoseconds since the epoch.
    qint64 modifiedNs = 0;
    /// A folder (and not a link to one, where the link itself was looked at).
    bool folder = false;
    /// Where the platform tells: the change time, in nanoseconds since the epoch, the
    /// permission bits, and the bytes the file takes on its disk.
    qint64 changedNs = 0;
    quint32 permissions = 0;
    qint64 allocated = 0;
};
