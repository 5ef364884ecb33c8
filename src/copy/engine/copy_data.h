#pragma once

#include <QtGlobal>

#include <functional>

class CopySource;
class CopyTarget;

/// Thrown out of a copy's work when the run is being stopped.
struct TransferStopped
{};

/// How far a walk over a source's data got.
struct DataWalked
{
    /// Where the walk stopped: the end of the source's data, or where the source ended.
    qint64 reached = 0;
    /// The source ended (a piece moved nothing) rather than its data running out.
    bool ended = false;
};

/// Walks the regions of `source` that hold data, holes skipped, in pieces of at most `piece`
/// bytes, to the source's end however long it grew: `move` gets each piece's offset and
/// length and returns how much of it it moved, 0 at the end of the source.
DataWalked walkData(CopySource& source, qint64 piece,
                    const std::function<qint64(qint64 at, qint64 length)>& move);

/// Copies the data of `source` into `target`: a clone sharing the source's blocks where the
/// file system can, else a kernel copy of each region that holds data, else by reading and
/// writing; holes stay holes, and the source is read to its end, however long it grew.
/// `progressed` gets each amount copied and may throw TransferStopped. Returns the size the
/// copy ends at. Throws CopyError.
qint64 copyFileData(CopySource& source, CopyTarget& target,
                    const std::function<void(qint64)>& progressed);
