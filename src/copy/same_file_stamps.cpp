/*
 * Judges likeness by size and modification time alone, without reading any content. Both times are
 * reduced to whole steps of the coarser resolution before they are compared, and each device's
 * step is remembered after the first question.
 */
#include "same_file_stamps.h"

#include "disk_view.h"

#include "core/path_helpers.h"

#include <algorithm>

namespace {

// Rounded down, before 1970 too, as file systems cut the times they keep.
qint64 step(qint64 timeNs, qint64 resolutionNs)
{
    // Division cuts towards zero, so a negative remainder needs one step less: -1500 at a step of
    // 1000 gives -1 with remainder -500, hence -2.
    const qint64 whole = timeNs / resolutionNs;
    return timeNs % resolutionNs < 0 ? whole - 1 : whole;
}

} // namespace

bool sameStamps(const FileStamp& source, qint64 sourceResolutionNs, const FileStamp& target,
                qint64 targetResolutionNs)
{
    if (!source.regular || !target.regular || source.size != target.size)
        return false;
    // The 1 keeps step() from dividing by zero when neither file system gives a positive
    // resolution.
    const qint64 resolution = std::max({sourceResolutionNs, targetResolutionNs, qint64(1)});
    return step(source.modifiedNs, resolution) == step(target.modifiedNs, resolution);
}

bool SameFileStamps::alike(const FileStamp& source, const QString& sourcePath,
                           const FileStamp& target, const QString& targetPath)
{
    // Only regular files are alike: a link's own step is never asked.
    if (!source.regular || !target.regular)
        return false;
    auto sourceStep = m_sourceSteps.constFind(source.identity.device);
    if (sourceStep == m_sourceSteps.cend())
        sourceStep = m_sourceSteps.insert(source.identity.device, m_disk.timeResolutionNs(sourcePath));
    auto copyStep = m_copySteps.constFind(target.identity.device);
    if (copyStep == m_copySteps.cend())
        copyStep = m_copySteps.insert(target.identity.device, m_disk.copyTimeStepNs(parentFolder(targetPath)));
    // A negative step is remembered too, and rules out likeness before any times are compared.
    return *copyStep >= 0 && sameStamps(source, *sourceStep, target, *copyStep);
}
