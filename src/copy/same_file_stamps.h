#pragma once

#include "core/file_stamp.h"

#include <QHash>
#include <QString>

#include <optional>

class PathInfo;

/// True when `target` looks like a copy of `source`: both regular files of one size, whose
/// modification times agree as far as the coarser of the two file systems keeps them (a copy
/// onto a file system with whole seconds has its time cut to the second).
bool sameStamps(const FileStamp& source, qint64 sourceResolutionNs, const FileStamp& target,
                qint64 targetResolutionNs);

/// Tells targets that look like copies of their sources from those that differ, from what
/// the file system says of both without opening either. Asks each device's time resolution
/// once, and a run of targets of one source looks at the source once.
class SameFileStamps
{
public:
    explicit SameFileStamps(const PathInfo& fs) : m_fs(fs) {}

    /// sameStamps() of the file at `source` (following a link) and what stands at `target`
    /// (a link itself, never followed); false when either is missing.
    bool targetLikeSource(const QString& source, const QString& target);

private:
    qint64 resolutionOf(const FileStamp& stamp, const QString& path);

    const PathInfo& m_fs;
    QString m_lastSource;
    std::optional<FileStamp> m_lastSourceStamp;
    QHash<quint64, qint64> m_resolutions; // by device
};
