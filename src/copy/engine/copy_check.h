#pragma once

#include "content_hash.h"

#include <functional>

class CopyTarget;

/// Reads `target` back from its disk, before it has its name, and throws
/// CopyError::copyDiffers() when it does not hold what its source held, by `digest`; throws
/// TransferStopped once `stopping`.
void checkReadsBackAs(CopyTarget& target, const ContentDigest& digest, const std::function<bool()>& stopping);
