#pragma once

#include "transfer_job.h"

#include "core/copy_error.h"

#include <optional>
#include <vector>

class CopyFolder;
struct JobInFlight;

/// What a lane tells of one copy: target `index` of `job`, whose copy had `written` bytes.
struct LaneReport
{
    JobInFlight* job;
    int index;
    TransferOutcome::Result result;
    std::optional<CopyError> error;
    qint64 written;
};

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
    /// A copy into `folder` found its disk full: the copies still to come onto it are not
    /// tried, by any lane.
    virtual void markFull(const CopyFolder& folder) = 0;
    /// Bytes written into copies that have no outcome yet.
    virtual void addBytes(qint64 bytes) = 0;
    /// Memory of a piece that every lane has written.
    virtual void giveMemory(qint64 bytes) = 0;
    /// The outcomes of copies, each told once, several at a time so that the lanes rarely
    /// wait for one another; their jobs are alive until it returns.
    virtual void report(const std::vector<LaneReport>& reports) = 0;

protected:
    ~LaneHost() = default;
};
