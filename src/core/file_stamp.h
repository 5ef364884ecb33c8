#pragma once

#include <QtGlobal>

/// What tells a file's content apart cheaply, without opening it: its kind, size and
/// modification time, and the device it lies on (whose file system keeps the time to its own
/// resolution).
struct FileStamp
{
    bool regular = false;
    qint64 size = 0;
    /// Nanoseconds since the epoch.
    qint64 modifiedNs = 0;
    quint64 device = 0;
};
