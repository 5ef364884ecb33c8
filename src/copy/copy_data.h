#pragma once

#include <QtGlobal>

#include <functional>

class CopySource;
class CopyTarget;

/// Thrown out of a copy's work when the run is being stopped.
struct TransferStopped
{};

/// Copies the data of `source` into `target`: a clone sharing the source's blocks where the
/// file system can, else a kernel copy of each region that holds data, else by reading and
/// writing; holes stay holes, and the source is read to its end, however long it grew.
/// `progressed` gets each amount copied and may throw TransferStopped. Returns the size the
/// copy ends at. Throws CopyError.
qint64 copyFileData(CopySource& source, CopyTarget& target,
                    const std::function<void(qint64)>& progressed);
