#include "same_file_stamps.h"

#include "core/path_info.h"

#include <algorithm>

namespace {

// Rounded down, before 1970 too, as file systems cut the times they keep.
qint64 step(qint64 timeNs, qint64 resolutionNs)
{
    const qint64 whole = timeNs / resolutionNs;
    return timeNs % resolutionNs < 0 ? whole - 1 : whole;
}

} // namespace

bool sameStamps(const FileStamp& source, qint64 sourceResolutionNs, const FileStamp& target,
                qint64 targetResolutionNs)
{
    if (!source.regular || !target.regular || source.size != target.size)
        return false;
    const qint64 resolution = std::max({sourceResolutionNs, targetResolutionNs, qint64(1)});
    return step(source.modifiedNs, resolution) == step(target.modifiedNs, resolution);
}

bool SameFileStamps::targetLikeSource(const QString& source, const QString& target)
{
    if (source != m_lastSource || !m_lastSourceStamp) {
        m_lastSource = source;
        m_lastSourceStamp = m_fs.stamp(source, true);
    }
    const std::optional<FileStamp> targetStamp = m_fs.stamp(target, false);
    if (!m_lastSourceStamp || !targetStamp || !targetStamp->regular)
        return false;
    return sameStamps(*m_lastSourceStamp, resolutionOf(*m_lastSourceStamp, source), *targetStamp,
                      resolutionOf(*targetStamp, target));
}

qint64 SameFileStamps::resolutionOf(const FileStamp& stamp, const QString& path)
{
    auto found = m_resolutions.constFind(stamp.device);
    if (found == m_resolutions.cend())
        found = m_resolutions.insert(stamp.device, m_fs.timeResolutionNs(path));
    return *found;
}
