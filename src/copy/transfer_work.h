#pragma once

// The inside of TransferEngine: one reader thread takes the jobs in order, opens each
// source and its folders, hands every target to the lane of its folder, and reads the data
// that lanes copy from memory; the lanes make the copies.

#include "byte_budget.h"
#include "transfer_engine.h"

#include "core/copy_files.h"

#include <QByteArray>
#include <QHash>
#include <QMap>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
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

/// A job on its way through the threads.
struct Job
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
    bool opened = false;
    std::vector<std::shared_ptr<Chunk>> chunks;
    bool readDone = false;
    std::optional<CopyError> readError;
    bool readStopped = false;
    qint64 bytesRead = 0;

    std::atomic<int> targetsLeft{0};
};

/// The targets of one job that one lane copies, all the same way.
struct LaneTask
{
    std::shared_ptr<Job> job;
    std::vector<int> targets;
    bool fromMemory;
};

class TransferEngine::Work
{
public:
    /// Folders held open between the copies into them, besides those of the copies in flight.
    static constexpr size_t kFoldersKeptOpen = 64;

    Work(CopyOpening& fileSystem, Limits limits, Wake wake);
    ~Work();

    void submit(TransferJob job);
    QList<TransferOutcome> takeOutcomes();
    void stop();
    void startFlush();

    bool hasRoom() const { return m_copiesInFlight < m_limits.copiesInFlight; }
    int copiesInFlight() const { return m_copiesInFlight; }
    int copyLimit() const { return m_limits.copiesInFlight; }
    void wakeAt(int copies);
    void wakeIfDue();
    bool idle() const { return m_copiesInFlight == 0; }
    qint64 bytesInProgress() const { return m_bytesInProgress; }
    bool flushed() const { return m_flushed; }
    QList<qint64> unflushed() const;

    // For the lanes.
    bool stopping() const { return m_stopping; }
    ByteBudget& budget() { return m_budget; }
    void addBytes(qint64 bytes) { m_bytesInProgress += bytes; }
    bool diskFull(const CopyFolder& folder) const;
    /// Records the outcome of target `index` of `job`, whose copy had `written` bytes; a
    /// failure for a full disk marks the disk.
    void report(Job& job, int index, TransferOutcome::Result result, const CopyError* error = nullptr,
                qint64 written = 0);

private:
    class Lane;
    struct FolderEntry
    {
        std::shared_ptr<CopyFolder> folder;
        std::optional<CopyError> error;
        int slot = 0;
    };

    void readJobs();
    void open(Job& job);
    void dispatch(const std::shared_ptr<Job>& job);
    void readIntoMemory(Job& job, int lanes);
    FolderEntry folderEntry(const QString& path);
    Lane& laneFor(const CopyFolder& folder, int slot);

    CopyOpening& m_fileSystem;
    const Limits m_limits;
    const Wake m_wake;
    ByteBudget m_budget;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_copiesInFlight{0};
    std::atomic<int> m_wakeAt{-1};
    std::atomic<qint64> m_bytesInProgress{0};

    std::mutex m_inputMutex;
    std::condition_variable m_inputChanged;
    std::deque<std::shared_ptr<Job>> m_input;
    bool m_closing = false;

    // Used by the reader thread only, and by the flush once the run is idle. The folders
    // opened last stay open for the copies to come, the oldest first closed.
    QHash<QString, FolderEntry> m_folders;
    std::deque<QString> m_folderOrder;
    QHash<quint64, int> m_foldersPerDisk;
    std::map<std::pair<quint64, int>, std::unique_ptr<Lane>> m_lanes;

    mutable std::mutex m_outcomeMutex;
    QList<TransferOutcome> m_outcomes;
    std::set<quint64> m_fullDisks;
    QMap<quint64, QList<qint64>> m_copiedPerDisk;
    QMap<quint64, std::shared_ptr<CopyFolder>> m_folderPerDisk;
    QList<qint64> m_unflushed;

    std::atomic<bool> m_flushed{false};
    std::thread m_flusher;
    std::thread m_reader;
};
