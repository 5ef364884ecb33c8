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
/// looks the run took at both anyway; asks each device's time resolution once.
class SameFileStamps
{
public:
    explicit SameFileStamps(DiskView& disk) : m_disk(disk) {}

    /// sameStamps() of `source` at `sourcePath` and `target` at `targetPath`, each at its
    /// own file system's resolution.
    bool alike(const FileStamp& source, const QString& sourcePath, const FileStamp& target,
               const QString& targetPath);

private:
    qint64 resolutionOf(const FileStamp& stamp, const QString& path);

    DiskView& m_disk;
    QHash<quint64, qint64> m_resolutions; // by device
};
