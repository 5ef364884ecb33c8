#include "copy_check.h"

#include "copy_data.h"

#include "core/copy_files.h"

void checkReadsBackAs(CopyTarget& target, const ContentDigest& digest, const std::function<bool()>& stopping)
{
    const std::unique_ptr<CopyReadBack> back = target.readBack();
    ContentHash hash;
    qint64 at = 0;
    for (QByteArrayView piece = back->next(); !piece.isEmpty(); piece = back->next()) {
        if (stopping())
            throw TransferStopped();
        hash.add(at, piece.data(), piece.size());
        at += piece.size();
    }
    if (hash.digest(at) != digest)
        throw CopyError::copyDiffers();
}
