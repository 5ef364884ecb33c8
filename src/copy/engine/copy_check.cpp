/*
 * Compares contents through their 128-bit digests, so a copy and its source need not be in memory
 * together. Source and copy are each hashed piece by piece, and a mismatch is thrown as a
 * CopyError.
 */
#include "copy_check.h"

#include "copy_data.h"

#include "core/copy_files.h"

#include <QByteArray>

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
    // `at` is now the copy's own length, so a copy cut short is hashed without padding and
    // differs.
    if (hash.digest(at) != digest)
        throw CopyError::copyDiffers();
}

ContentDigest digestOf(CopySource& source, qint64 piece)
{
    ContentHash hash;
    QByteArray data(piece, Qt::Uninitialized);
    const DataWalked walked = walkData(source, piece, [&](qint64 at, qint64 length) {
        const qint64 got = source.read(at, data.data(), length);
        if (got > 0)
            hash.add(at, data.constData(), got);
        // A return of 0 ends the walk.
        return got;
    });
    // A hole at the end is never walked, so the size brings in its zeros; a streamed source counts
    // only as far as it was read.
    return hash.digest(source.streamed() ? walked.reached : source.size());
}

void checkContentUnchanged(CopySource& source, const ContentDigest& read, qint64 piece)
{
    if (digestOf(source, piece) != read)
        throw CopyError::sourceChanged();
}

void checkCopyStillLikeSource(CopySource& source, CopyTarget& target, qint64 piece,
                              const std::function<bool()>& stopping)
{
    try {
        checkReadsBackAs(target, digestOf(source, piece), stopping);
    } catch (const CopyError& error) {
        // The digest is of the source as it is now, so a mismatch is put down to the source.
        if (error.kind() == CopyError::Kind::CopyDiffers)
            throw CopyError::sourceChanged();
        throw;
    }
}
