#pragma once

#include "core/file_stamp.h"

#include <QHash>
#include <QString>

class DiskView;

/// True when `target` looks like a copy of `source`: both regular files of one size, whose
/// modification times agree as far as the coarser of the two file systems keeps them (a copy
/// onto a file system with whole seconds has its time cut to the second).
bool sameStamps(const FileStamp& source, qint64 sourceResolutionNs, const FileStamp& target,
                qint64 targetResolutionNs);

/// Tells targets that look like copies of their sources from those that differ, from the
/// looks the run took at both anyway: a source's time at its file system's step, a target's
/// at the step in which its folder keeps the time a run gives a copy, each device asked once.
class SameFileStamps
{
public:
    explicit SameFileStamps(DiskView& disk) : m_disk(disk) {}

    /// sameStamps() of `source` at `sourcePath` and `target` at `targetPath`; false where the
    /// target's folder keeps no time a run gives.
    bool alike(const FileStamp& source, const QString& sourcePath, const FileStamp& target,
               const QString& targetPath);

private:
    DiskView& m_disk;
    QHash<quint64, qint64> m_sourceSteps; // by device
    QHash<quint64, qint64> m_copySteps;   // by device
};
