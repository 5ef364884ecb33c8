#pragma once

#include "lane_host.h"
#include "transfer_job.h"

#include "core/open_file_limit.h"

#include <QList>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CopyOpening;
class TransferLane;
struct LaneTask;

/// Moves the bytes of a copy run on threads of its own, while the caller judges the rows.
/// Each source is opened and read once for all its copies; copies into different folders
/// are written at the same time, one lane of work per folder and at most a few per disk,
/// so that several disks fill together. A copy on the same disk as its source is made in
/// the kernel (a shared clone where the file system can). Memory is bounded: the data read
/// for copies onto other disks waits in a fixed budget. Every copy is written where nobody
/// sees it and put under its name only when complete.
///
/// All public members are called from one thread, the caller's. Inside, one reader thread
/// takes the jobs in order, opens each source and its folders, hands every target to the
/// lane of its folder, and reads the data the lanes copy from memory.
class TransferEngine : private LaneHost
{
public:
    /// The copies in flight that `openFiles` descriptors leave room for: each may hold a
    /// source and a folder of its own open, besides the copies lanes hold unnamed.
    static constexpr int copiesInFlightFor(int openFiles)
    {
        return std::clamp(openFiles / 4, 64, 1024);
    }
    struct Limits
    {
        /// Memory for data read and not yet written everywhere.
        qint64 memory = qint64(64) << 20;
        /// The most read at once into memory.
        qint64 piece = qint64(1) << 20;
        /// Lanes that write to one disk at the same time.
        int lanesPerDisk = 2;
        /// Copies taken and without an outcome yet. Each holds its folder open, so this
        /// bounds the descriptors a run holds however many folders it copies into; more of
        /// them mean fewer hand-overs between the threads.
        int copiesInFlight = copiesInFlightFor(openFileLimit());
    };
    /// Called from the engine's threads when the copies in flight drop to the point set
    /// with wakeAt(), and when a flush is over: the moment to wake a caller that waits.
    using Wake = std::function<void()>;

    TransferEngine(CopyOpening& fileSystem, Limits limits, Wake wake = {});
    /// Stops, and returns once the copies under way are removed.
    ~TransferEngine();
    TransferEngine(const TransferEngine&) = delete;
    TransferEngine& operator=(const TransferEngine&) = delete;

    /// True when `copies` more can be taken within the limits, or none is in flight.
    bool hasRoomFor(int copies) const;
    /// The copies taken and without an outcome yet.
    int copiesInFlight() const;
    /// The most copies that may be in flight.
    int copyLimit() const;
    /// Calls the wake function once, as soon as at most `copies` copies are in flight; -1
    /// calls it for no number.
    void wakeAt(int copies);
    /// Takes jobs, to be carried out in their order; each of their targets will have exactly
    /// one outcome.
    void submit(QList<TransferJob> jobs);
    void submit(TransferJob job) { submit(QList<TransferJob>{std::move(job)}); }
    /// The outcomes that came in since the last call, in the order they came.
    QList<TransferOutcome> takeOutcomes();
    /// True when every job taken is done.
    bool idle() const;
    /// The bytes written so far into the copies that have no outcome yet.
    qint64 bytesInProgress() const;
    /// The memory holding data read and not yet written everywhere; none once idle.
    qint64 memoryInUse() const;

    /// Starts nothing new: copies under way are removed and reported stopped, as is every
    /// copy not yet begun.
    void stop();

    /// Has every copy read back from its disk before it takes its name and compared with what
    /// its source held when it was read (then every copy is made from memory, hashed as read);
    /// one that differs is not made. Called before the first job is taken.
    void verifyCopies();

    /// Once idle: starts writing what this run wrote out to each disk that got a copy, all
    /// disks at once.
    void startFlush();
    /// True when the flush started by startFlush() is over.
    bool flushed() const;
    /// After the flush: the copies made whose disk reported an error when it was flushed.
    /// They stand under their names, Damaged.
    QList<TransferOutcome> foundWanting() const;

private:
    struct State;
    struct FolderEntry;
    // Tasks for the lanes, gathered to be handed over a lane's share at a time.
    using LaneTasks = std::map<TransferLane*, std::vector<LaneTask>>;

    bool stopping() const override;
    bool verifying() const override;
    bool diskFull(const CopyFolder& folder) const override;
    void addBytes(qint64 bytes) override;
    void giveMemory(qint64 bytes) override;
    void markFull(const CopyFolder& folder) override;
    void report(const std::vector<LaneReport>& reports) override;

    void reportAll(JobInFlight& job, TransferOutcome::Result result, const CopyError* error);
    void noteCopied(const std::vector<LaneReport>& reports);
    void wakeIfDue();
    void readJobs();
    void open(JobInFlight& job);
    void dispatch(const std::shared_ptr<JobInFlight>& job, LaneTasks& tasks);
    void handTasksOver(LaneTasks& tasks);
    void readIntoMemory(JobInFlight& job, int lanes);
    FolderEntry folderEntry(const QString& path);
    TransferLane& laneFor(const CopyFolder& folder, int slot);
    void flushEachDisk();
    void flushDisk(quint64 disk, CopyFolder& folder);

    std::unique_ptr<State> m_state;
};
