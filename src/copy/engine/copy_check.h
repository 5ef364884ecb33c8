#pragma once

#include "content_hash.h"

#include <QString>

#include <functional>

class CopyFolder;
class CopySource;
class CopyTarget;

/// Reads `target` back from its disk, before it has its name, telling `read` each piece's
/// bytes, and throws CopyError::copyDiffers() when it does not hold what its source held, by
/// `digest`; throws TransferStopped once `stopping`.
void checkReadsBackAs(CopyTarget& target, const ContentDigest& digest, const std::function<bool()>& stopping,
                      const std::function<void(qint64)>& read = {});

/// True when what stands at `name` in `folder` is a regular file that holds what `digest`
/// says. Throws CopyError about the target; TransferStopped once `stopping`.
bool standsAs(CopyFolder& folder, const QString& name, const ContentDigest& digest,
              const std::function<bool()>& stopping);

/// What `source` holds now, read whole (holes as zeros) in pieces of `piece` bytes. Throws
/// CopyError about the source.
ContentDigest digestOf(CopySource& source, qint64 piece);

/// After the change time of `source` moved while it was copied: throws
/// CopyError::sourceChanged() unless its content is still what was read of it, `read`.
void checkContentUnchanged(CopySource& source, const ContentDigest& read, qint64 piece);

/// The same for a copy made in the kernel, where nothing read was hashed: throws
/// CopyError::sourceChanged() unless `target` holds what `source` holds now.
void checkCopyStillLikeSource(CopySource& source, CopyTarget& target, qint64 piece,
                              const std::function<bool()>& stopping);
