#pragma once

#include "transfer_job.h"

class CopyError;
class CopyFolder;
struct JobInFlight;

/// What a transfer lane needs of the engine it works for, and no more: whether to stop,
/// whether copies are read back before they are named, whether a disk is known to be full,
/// where the bytes it writes and the memory it frees go, and where each copy's outcome goes.
/// Called from the lane's thread.
class LaneHost
{
public:
    virtual bool stopping() const = 0;
    virtual bool verifying() const = 0;
    virtual bool diskFull(const CopyFolder& folder) const = 0;
    /// Bytes written into copies that have no outcome yet.
    virtual void addBytes(qint64 bytes) = 0;
    /// Memory of a piece that every lane has written.
    virtual void giveMemory(qint64 bytes) = 0;
    /// The outcome of target `index` of `job`, whose copy had `written` bytes.
    virtual void report(JobInFlight& job, int index, TransferOutcome::Result result,
                        const CopyError* error, qint64 written) = 0;

protected:
    ~LaneHost() = default;
};
