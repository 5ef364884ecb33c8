/*
 * Carries submitted copy jobs to their outcomes. submit counts and queues a job; the reader thread
 * opens its source and folders, groups its targets by lane, and publishes the source's data as
 * chunks where lanes copy from memory. report stores an outcome on whichever thread settles the
 * target, then lowers the counts that idle and the wake depend on. m_inputMutex guards the queue,
 * m_outcomeMutex the results, and each job's own mutex its chunks.
 */
#include "transfer_work.h"

#include "copy_data.h"
#include "transfer_lane.h"

#include "core/thread_priority.h"

namespace {

bool readsFromMemory(const CopySource& source, const CopyFolder& folder)
{
    return source.streamed() || source.identity().device != folder.identity().device;
}

} // namespace

// Members are built in the order the class declares them, and m_reader is last there, so its
// thread finds the queue, mutexes and counters ready. A member declared after it could be used
// before it exists.
TransferEngine::Work::Work(CopyOpening& fileSystem, Limits limits, Wake wake)
    : m_fileSystem(fileSystem)
    , m_limits(limits)
    , m_wake(std::move(wake))
    , m_budget(limits.memory)
    , m_reader([this] { readJobs(); })
{}

TransferEngine::Work::~Work()
{
    stop();
    {
        const std::lock_guard lock(m_inputMutex);
        m_closing = true;
    }
    m_inputChanged.notify_all();
    // The reader returns only once the queue is empty, so jobs still waiting get their Stopped
    // outcomes. It must be gone before m_lanes is cleared, which it uses without a lock.
    m_reader.join();
    if (m_flusher.joinable())
        m_flusher.join();
    m_lanes.clear(); // each lane finishes its tasks as stopped, then ends
}

void TransferEngine::Work::submit(TransferJob asked)
{
    auto job = std::make_shared<Job>();
    job->targetsLeft = int(asked.targets.size());
    job->asked = std::move(asked);
    if (job->targetsLeft == 0)
        return;
    // Counted before the job is queued: the reader could otherwise report a target first and take
    // the count below zero.
    m_copiesInFlight += job->targetsLeft;
    {
        const std::lock_guard lock(m_inputMutex);
        m_input.push_back(std::move(job));
    }
    m_inputChanged.notify_one();
}

QList<TransferOutcome> TransferEngine::Work::takeOutcomes()
{
    const std::lock_guard lock(m_outcomeMutex);
    return std::exchange(m_outcomes, {});
}

void TransferEngine::Work::stop()
{
    m_stopping = true;
    m_budget.cancel();
    m_inputChanged.notify_all();
}

bool TransferEngine::Work::diskFull(const CopyFolder& folder) const
{
    const std::lock_guard lock(m_outcomeMutex);
    return m_fullDisks.count(folder.identity().device) != 0;
}

void TransferEngine::Work::report(Job& job, int index, TransferOutcome::Result result,
                                  const CopyError* error, qint64 written)
{
    m_bytesInProgress -= written;
    const TransferJob::Target& target = job.asked.targets[index];
    {
        const std::lock_guard lock(m_outcomeMutex);
        m_outcomes.append({target.id, result, error ? error->reason() : QString()});
        // A job reported before open ran has no folders yet, and a folder that could not be opened
        // is null; neither may touch the per-disk records.
        const std::shared_ptr<CopyFolder> folder =
            size_t(index) < job.folders.size() ? job.folders[size_t(index)] : nullptr;
        if (folder && error && error->diskFull())
            m_fullDisks.insert(folder->identity().device);
        // startFlush flushes one folder per disk, so a later folder replaces the earlier one,
        // while the ids of all copies are kept.
        if (folder && result == TransferOutcome::Result::Copied) {
            m_copiedPerDisk[folder->identity().device].append(target.id);
            m_folderPerDisk.insert(folder->identity().device, folder);
        }
    }
    // Lowered only after the outcome is stored, so a caller that finds idle true gets the last
    // outcome from takeOutcomes.
    --job.targetsLeft;
    --m_copiesInFlight;
    wakeIfDue();
}

void TransferEngine::Work::wakeAt(int copies)
{
    m_wakeAt = copies;
    wakeIfDue();
}

// Each wake asked for happens once, whichever thread sees it due first.
void TransferEngine::Work::wakeIfDue()
{
    // If two threads both read 3 here, one exchange turns it into -1 and calls m_wake; the other
    // finds -1 and does nothing.
    int at = m_wakeAt;
    if (at >= 0 && m_copiesInFlight <= at && m_wakeAt.compare_exchange_strong(at, -1) && m_wake)
        m_wake();
}

// The jobs are opened and read in the order they came, so a source is read once, from its
// start to its end, while the lanes write.
void TransferEngine::Work::readJobs()
{
    lowerThreadPriority();
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(m_inputMutex);
            m_inputChanged.wait(lock, [&] { return m_closing || !m_input.empty(); });
            if (m_input.empty())
                return;
            job = std::move(m_input.front());
            m_input.pop_front();
        }
        if (m_stopping) {
            for (int i = 0; i < job->asked.targets.size(); ++i)
                report(*job, i, TransferOutcome::Result::Stopped);
            continue;
        }
        open(*job);
        dispatch(job);
    }
}

void TransferEngine::Work::open(Job& job)
{
    try {
        job.source = m_fileSystem.openCopySource(job.asked.source);
    } catch (const CopyError& error) {
        job.sourceError = error;
    }
    for (const TransferJob::Target& target : job.asked.targets) {
        const FolderEntry entry = folderEntry(target.folder);
        job.folders.push_back(entry.folder);
        job.folderErrors.push_back(entry.error);
        job.slots.push_back(entry.slot);
    }
    {
        const std::lock_guard lock(job.mutex);
        job.opened = true;
    }
    job.changed.notify_all();
}

// Each target goes to the lane of its folder, those copied from memory apart from those
// copied in the kernel; then the data the memory lanes need is read.
void TransferEngine::Work::dispatch(const std::shared_ptr<Job>& job)
{
    if (job->sourceError) {
        for (int i = 0; i < job->asked.targets.size(); ++i)
            report(*job, i, TransferOutcome::Result::Failed, &*job->sourceError);
        return;
    }
    // Targets that share a lane and a way of copying form one task: two folders on another disk,
    // both in slot 0, give one task with two indexes.
    std::map<std::pair<Lane*, bool>, std::vector<int>> tasks;
    for (int i = 0; i < job->asked.targets.size(); ++i) {
        if (job->folderErrors[i]) {
            report(*job, i, TransferOutcome::Result::Failed, &*job->folderErrors[i]);
            continue;
        }
        const CopyFolder& folder = *job->folders[i];
        tasks[{&laneFor(folder, job->slots[size_t(i)]), readsFromMemory(*job->source, folder)}].push_back(i);
    }
    int memoryLanes = 0;
    for (const auto& [key, targets] : tasks)
        memoryLanes += key.second ? 1 : 0;
    for (auto& [key, targets] : tasks)
        key.first->add({job, std::move(targets), key.second});
    // The lanes have their tasks before reading starts, so they can write chunks and give memory
    // back while the reader takes more.
    if (memoryLanes > 0)
        readIntoMemory(*job, memoryLanes);
}

void TransferEngine::Work::readIntoMemory(Job& job, int lanes)
{
    CopySource& source = *job.source;
    DataWalked walked;
    const auto publish = [&](std::shared_ptr<Chunk> chunk) {
        {
            const std::lock_guard lock(job.mutex);
            job.chunks.push_back(std::move(chunk));
        }
        job.changed.notify_all();
    };
    try {
        walked = walkData(source, m_limits.piece, [&](qint64 at, qint64 piece) {
            // The whole piece is taken from the budget before it is allocated, and the unused part
            // goes back after the read: for a piece of 100 with 60 read, 40 are returned and 60
            // stay taken for the chunk.
            if (!m_budget.take(piece))
                throw TransferStopped();
            QByteArray data(piece, Qt::Uninitialized);
            qint64 got = 0;
            try {
                got = source.read(at, data.data(), piece);
            } catch (const CopyError&) {
                m_budget.give(piece);
                throw;
            }
            m_budget.give(piece - got);
            if (got > 0) {
                data.truncate(got);
                publish(std::shared_ptr<Chunk>(new Chunk{at, std::move(data), {lanes}}));
            }
            return got;
        });
        source.checkUnchanged();
        // A source of 1000 bytes whose data ended at 700 is an error, not a shorter copy; a
        // streamed source is exempt.
        if (walked.reached < source.size() && !source.streamed() && walked.ended)
            throw CopyError::sourceEndedEarly();
    } catch (const CopyError& error) {
        job.readError = error;
    } catch (const TransferStopped&) {
        job.readStopped = true;
    }
    {
        // readError and readStopped are settled before readDone is set under the mutex, so whoever
        // sees readDone there can rely on them.
        const std::lock_guard lock(job.mutex);
        job.bytesRead = walked.reached;
        job.readDone = true;
    }
    job.changed.notify_all();
}

TransferEngine::Work::FolderEntry TransferEngine::Work::folderEntry(const QString& path)
{
    auto found = m_folders.find(path);
    if (found != m_folders.end())
        return *found;
    FolderEntry entry;
    try {
        entry.folder = m_fileSystem.openCopyFolder(path);
        // Folders of a disk take its lanes in turn: with 2 lanes per disk, they get slots 0, 1, 0,
        // 1 in the order they are opened.
        entry.slot = m_foldersPerDisk[entry.folder->identity().device]++ % m_limits.lanesPerDisk;
    } catch (const CopyError& error) {
        // Not kept: the folder may exist by the next copy into it.
        entry.error = error;
        return entry;
    }
    // The path opened longest ago goes, however recently it was used. Jobs that hold the folder
    // keep it alive through their shared pointer.
    if (m_folderOrder.size() >= kFoldersKeptOpen) {
        m_folders.remove(m_folderOrder.front());
        m_folderOrder.pop_front();
    }
    m_folderOrder.push_back(path);
    return *m_folders.insert(path, std::move(entry));
}

TransferEngine::Work::Lane& TransferEngine::Work::laneFor(const CopyFolder& folder, int slot)
{
    auto& lane = m_lanes[{folder.identity().device, slot}];
    if (!lane)
        lane = std::make_unique<Lane>(*this);
    return *lane;
}

void TransferEngine::Work::startFlush()
{
    // Assigning over a thread that was not joined ends the program, so this may be called once
    // only.
    m_flusher = std::thread([this] {
        QMap<quint64, std::shared_ptr<CopyFolder>> folders;
        {
            const std::lock_guard lock(m_outcomeMutex);
            folders = m_folderPerDisk;
        }
        for (auto it = folders.cbegin(); it != folders.cend(); ++it) {
            try {
                it.value()->flush();
            } catch (const CopyError&) {
                const std::lock_guard lock(m_outcomeMutex);
                m_unflushed += m_copiedPerDisk.value(it.key());
            }
        }
        m_flushed = true;
        if (m_wake)
            m_wake();
    });
}

QList<qint64> TransferEngine::Work::unflushed() const
{
    const std::lock_guard lock(m_outcomeMutex);
    return m_unflushed;
}
