#pragma once

#include <QString>

/// How far a run is.
struct RunProgress
{
    /// Work (bytes and a weight per copy, see RunSizes) done and in all.
    qint64 workDone = 0;
    qint64 workTotal = 0;
    qint64 bytesDone = 0;
    qint64 bytesTotal = 0;
    /// The name of the file being copied now; "" when none is.
    QString currentName;
    /// The copies are made and being written out to the disks.
    bool flushing = false;
    qint64 elapsedMs = 0;
    /// Each copy is read back before it takes its name: the bytes and the work count what is
    /// read back as well as what is written.
    bool verifying = false;
};
