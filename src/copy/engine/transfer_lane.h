#pragma once

#include "content_hash.h"
#include "lane_host.h"

#include "core/copy_files.h"

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

/// A piece of a source read once for every lane that copies it from memory.
struct Chunk
{
    qint64 offset;
    QByteArray data;
    /// Lanes that have not written it yet; the last one gives its memory back.
    std::atomic<int> lanesLeft;
};

/// A job on its way through the threads: opened by the engine's reader, which then
/// publishes the pieces it reads for the lanes that copy from memory.
struct JobInFlight
{
    /// The source and the copies of it the caller asked for.
    TransferJob asked;
    std::unique_ptr<CopySource> source;
    std::optional<CopyError> sourceError;
    /// Per target: its folder, or why it could not be opened.
    std::vector<std::shared_ptr<CopyFolder>> folders;
    std::vector<std::optional<CopyError>> folderErrors;
    /// Per target: which of its disk's lanes writes it.
    std::vector<int> slots;

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::shared_ptr<Chunk>> chunks;
    bool readDone = false;
    std::optional<CopyError> readError;
    bool readStopped = false;
    qint64 bytesRead = 0;

    /// What was read of the source, once read whole into memory.
    std::optional<ContentDigest> digest;
};

/// The targets of one job that one lane copies, all the same way.
struct LaneTask
{
    std::shared_ptr<JobInFlight> job;
    std::vector<int> targets;
    bool fromMemory;
};

/// A thread that makes the copies of its share of the folders, one task after another, in
/// the order they were given: each target created aside, written (from the pieces in
/// memory, or in the kernel from the source), finished and placed, and its outcome told to
/// the host once. A copy that is to be read back, or whose folder cannot be flushed as a
/// whole, is held unnamed until its data is flushed (for many copies at once where the disk
/// allows) and read back equal to its source; only then does it take its name.
class TransferLane
{
public:
    explicit TransferLane(LaneHost& host);
    /// Returns once every task given is done (as stopped, when the host stops).
    ~TransferLane();
    TransferLane(const TransferLane&) = delete;
    TransferLane& operator=(const TransferLane&) = delete;

    /// Takes tasks, to be carried out after those it has, in their order.
    void add(std::vector<LaneTask> tasks);

private:
    struct Copy
    {
        int index;
        std::unique_ptr<CopyTarget> target; // null once it has its outcome
        qint64 written = 0;
    };
    // A copy complete and not named yet, waiting for its data to be flushed and read back.
    struct Held
    {
        std::shared_ptr<JobInFlight> job;
        Copy copy;
        ContentDigest digest;
    };

    void run();
    void carryOut(const LaneTask& task);
    void publish();
    std::vector<Copy> createTargets(const LaneTask& task);
    void copyFromMemory(const std::shared_ptr<JobInFlight>& job, std::vector<Copy>& copies);
    void giveBackFrom(JobInFlight& job, size_t next);
    void release(JobInFlight& job, size_t index);
    void copyInKernel(const std::shared_ptr<JobInFlight>& job, std::vector<Copy>& copies);
    void checkCopiesStillLikeSource(JobInFlight& job, std::vector<Copy>& copies);
    void finishAndPlace(const std::shared_ptr<JobInFlight>& job, std::vector<Copy>& copies, qint64 size);
    void place(JobInFlight& job, Copy& copy);
    TransferOutcome::Result arrivalAt(JobInFlight& job, const Copy& copy);
    void releaseHeld();
    bool flushedWhole(const std::vector<Held>& held);
    void tell(JobInFlight& job, int index, TransferOutcome::Result result,
              const CopyError* error, qint64 written);
    void settle(JobInFlight& job, Copy& copy, TransferOutcome::Result result,
                const CopyError* error = nullptr);
    void settleAll(JobInFlight& job, std::vector<Copy>& copies, TransferOutcome::Result result,
                   const CopyError* error = nullptr);

    LaneHost& m_host;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<LaneTask> m_tasks;
    bool m_closing = false;
    // The lane's own: the copies held unnamed, and how much they hold; the outcomes not yet
    // told to the host.
    std::vector<Held> m_held;
    qint64 m_heldBytes = 0;
    std::vector<LaneReport> m_reports;
    std::thread m_thread;
};
