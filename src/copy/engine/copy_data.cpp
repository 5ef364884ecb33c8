#include "copy_data.h"

#include "core/copy_files.h"

#include <algorithm>
#include <vector>

namespace {

// Pieces are small enough that a stop is seen within moments even on a slow disk.
constexpr qint64 kKernelPiece = qint64(4) << 20;
constexpr qint64 kBufferSize = qint64(1) << 20;

} // namespace

DataWalked walkData(CopySource& source, qint64 piece,
                    const std::function<qint64(qint64 at, qint64 length)>& move)
{
    DataWalked walked;
    while (!walked.ended) {
        const auto region = source.nextData(walked.reached);
        if (!region)
            break;
        qint64 at = region->start;
        while (at < region->end) {
            const qint64 moved = move(at, std::min(piece, region->end - at));
            if (moved == 0) {
                walked.ended = true;
                break;
            }
            at += moved;
        }
        walked.reached = at;
    }
    return walked;
}

qint64 copyFileData(CopySource& source, CopyTarget& target,
                    const std::function<void(qint64)>& progressed)
{
    if (!source.streamed() && target.cloneFrom(source)) {
        progressed(source.size());
        return source.size();
    }
    bool inKernel = !source.streamed();
    std::vector<char> buffer;
    const DataWalked walked = walkData(source, kKernelPiece, [&](qint64 at, qint64 piece) {
        std::optional<qint64> copied = inKernel ? target.copyRange(source, at, piece) : std::nullopt;
        // A kernel copy that moves nothing may not mean the end; reading tells.
        if (!copied || *copied == 0) {
            inKernel = false;
            buffer.resize(size_t(kBufferSize));
            copied = source.read(at, buffer.data(), std::min(piece, kBufferSize));
            target.write(at, buffer.data(), *copied);
        }
        if (*copied > 0)
            progressed(*copied);
        return *copied;
    });
    if (source.streamed())
        return walked.reached;
    // Data that stops short of the size would leave zeros in the copy where data was; a file
    // cut short by someone says so first.
    if (walked.ended && walked.reached < source.size()) {
        source.checkUnchanged();
        throw CopyError::sourceEndedEarly();
    }
    return source.size();
}
