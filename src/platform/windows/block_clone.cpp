/*
 * Cloning takes two calls: one asks the volume whether it can share blocks and how large its
 * clusters are, the other takes that size to round its requests. A cluster size of 0 means no
 * cloning and must not be passed on, as the rounding divides by it. When a request is refused
 * partway, the target is cut back to zero length, which drops the blocks shared so far.
 */
#include "block_clone.h"

#include "native_path.h"

#include <algorithm>
#include <vector>
#include <winioctl.h>

namespace {

// Not in every SDK's headers.
constexpr DWORD kSupportsBlockRefcounting = 0x08000000;
constexpr DWORD kDuplicateExtentsToFile = CTL_CODE(FILE_DEVICE_FILE_SYSTEM, 209, METHOD_BUFFERED, FILE_WRITE_DATA);

struct DuplicateExtentsData
{
    HANDLE fileHandle;
    LARGE_INTEGER sourceFileOffset;
    LARGE_INTEGER targetFileOffset;
    LARGE_INTEGER byteCount;
};

// Each request shares at most this much; a multiple of every cluster size.
constexpr qint64 kCloneStep = qint64(1) << 30;

bool setEnd(HANDLE file, qint64 size)
{
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = size;
    return ::SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end);
}

bool shareBlocks(HANDLE source, HANDLE target, qint64 size, bool sparse, qint64 clusterSize)
{
    DWORD returned = 0;
    if (sparse && !::DeviceIoControl(target, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr))
        return false;
    // The target gets its full length first, because blocks can only be shared into a range the
    // file already has.
    if (!setEnd(target, size))
        return false;
    // Requests cover whole clusters; the last reaches past the end of the file, up to the
    // end of its last cluster.
    const qint64 clustered = (size + clusterSize - 1) / clusterSize * clusterSize;
    // With 4096-byte clusters a size of 10000 rounds up to 12288, sent as one request; a size of 0
    // sends none.
    for (qint64 at = 0; at < clustered; at += kCloneStep) {
        DuplicateExtentsData data{source, {}, {}, {}};
        data.sourceFileOffset.QuadPart = at;
        data.targetFileOffset.QuadPart = at;
        data.byteCount.QuadPart = std::min(kCloneStep, clustered - at);
        if (!::DeviceIoControl(target, kDuplicateExtentsToFile, &data, sizeof data, nullptr, 0, &returned, nullptr))
            return false;
    }
    return true;
}

} // namespace

qint64 cloneClusterSize(HANDLE folderHandle, const QString& folder)
{
    DWORD flags = 0;
    if (!::GetVolumeInformationByHandleW(folderHandle, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0)
        || !(flags & kSupportsBlockRefcounting))
        return 0;
    const auto native = nativePath(folder);
    if (!native)
        return 0;
    // Two more than the path's length leaves room for a trailing separator and the terminating
    // null.
    std::vector<wchar_t> root(native->size() + 2);
    DWORD sectorsPerCluster = 0;
    DWORD bytesPerSector = 0;
    DWORD freeClusters = 0;
    DWORD clusters = 0;
    if (!::GetVolumePathNameW(native->c_str(), root.data(), DWORD(root.size()))
        || !::GetDiskFreeSpaceW(root.data(), &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters))
        return 0;
    return qint64(sectorsPerCluster) * bytesPerSector;
}

bool cloneBlocks(HANDLE source, HANDLE target, qint64 size, bool sparse, qint64 clusterSize)
{
    if (shareBlocks(source, target, size, sparse, clusterSize))
        return true;
    // Cutting the target back can change the last error, so the refusal's own code is kept for the
    // caller.
    const DWORD error = ::GetLastError();
    setEnd(target, 0);
    ::SetLastError(error);
    return false;
}
