#include "copy_check.h"

#include "copy_data.h"

#include "core/copy_files.h"

#include <QByteArray>

namespace {

ContentDigest digestRead(CopyReadBack& file, const std::function<bool()>& stopping,
                         const std::function<void(qint64)>& read = {})
{
    ContentHash hash;
    qint64 at = 0;
    for (QByteArrayView piece = file.next(); !piece.isEmpty(); piece = file.next()) {
        if (stopping())
            throw TransferStopped();
        hash.add(at, piece.data(), piece.size());
        at += piece.size();
        if (read)
            read(piece.size());
    }
    return hash.digest(at);
}

} // namespace

void checkReadsBackAs(CopyTarget& target, const ContentDigest& digest, const std::function<bool()>& stopping,
                      const std::function<void(qint64)>& read)
{
    if (digestRead(*target.readBack(), stopping, read) != digest)
        throw CopyError::copyDiffers();
}

bool standsAs(CopyFolder& folder, const QString& name, const ContentDigest& digest,
              const std::function<bool()>& stopping)
{
    const std::unique_ptr<CopyReadBack> standing = folder.readStanding(name);
    return standing && digestRead(*standing, stopping) == digest;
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
