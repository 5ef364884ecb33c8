#include "transfer_engine.h"

#include "byte_budget.h"
#include "copy_data.h"
#include "copy_verifier.h"
#include "transfer_lane.h"

#include "core/thread_priority.h"

#include <QHash>
#include <QMap>

#include <deque>
#include <map>
#include <set>

namespace {

/// Folders held open between the copies into them, besides those of the copies in flight.
constexpr size_t kFoldersKeptOpen = 64;

// A copy to be verified is made from memory too: its source is hashed as it is read.
bool readsFromMemory(const CopySource& source, const CopyFolder& folder, bool verifying)
{
    return verifying || source.streamed() || source.identity().device != folder.identity().device;
}

} // namespace

struct TransferEngine::FolderEntry
{
    std::shared_ptr<CopyFolder> folder;
    std::optional<CopyError> error;
    int slot = 0;
};

struct TransferEngine::State
{
    State(CopyOpening& opening, Limits given, Wake waking)
        : fileSystem(opening), limits(given), wake(std::move(waking)), budget(given.memory)
    {}

    CopyOpening& fileSystem;
    const Limits limits;
    const Wake wake;
    ByteBudget budget;
    std::atomic<bool> stopping{false};
    std::atomic<int> copiesInFlight{0};
    std::atomic<int> wakeAt{-1};
    std::atomic<qint64> bytesInProgress{0};
    bool verifying = false;
    std::atomic<qint64> bytesToReadBack{0};
    std::atomic<qint64> bytesReadBack{0};

    std::mutex inputMutex;
    std::condition_variable inputChanged;
    std::deque<std::shared_ptr<JobInFlight>> input;
    bool closing = false;

    // Used by the reader thread only, and by the flush once the run is idle. The folders
    // opened last stay open for the copies to come, the oldest first closed.
    QHash<QString, FolderEntry> folders;
    std::deque<QString> folderOrder;
    // The folders of the job before, target by target: the next job nearly always copies
    // into the same ones, and finds them without a lookup.
    std::vector<std::pair<QString, FolderEntry>> lastJobFolders;
    QHash<quint64, int> foldersPerDisk;
    std::map<std::pair<quint64, int>, std::unique_ptr<TransferLane>> lanes;

    mutable std::mutex outcomeMutex;
    QList<TransferOutcome> outcomes;
    std::set<quint64> fullDisks;
    // Read without the lock before each copy: nearly every run fills no disk.
    std::atomic<bool> anyDiskFull{false};
    QMap<quint64, QList<qint64>> copiedPerDisk;
    QMap<quint64, std::shared_ptr<CopyFolder>> folderPerDisk;
    QMap<quint64, QList<MadeCopy>> madePerDisk; // when verifying
    QList<TransferOutcome> foundWanting;

    std::atomic<bool> flushed{false};
    std::thread flusher;
    std::thread reader;
};

TransferEngine::TransferEngine(CopyOpening& fileSystem, Limits limits, Wake wake)
    : m_state(std::make_unique<State>(fileSystem, limits, std::move(wake)))
{
    m_state->reader = std::thread([this] { readJobs(); });
}

TransferEngine::~TransferEngine()
{
    stop();
    {
        const std::lock_guard lock(m_state->inputMutex);
        m_state->closing = true;
    }
    m_state->inputChanged.notify_all();
    m_state->reader.join();
    if (m_state->flusher.joinable())
        m_state->flusher.join();
    m_state->lanes.clear(); // each lane finishes its tasks as stopped, then ends
}

bool TransferEngine::hasRoomFor(int copies) const
{
    const int inFlight = m_state->copiesInFlight;
    return inFlight == 0 || inFlight + copies <= m_state->limits.copiesInFlight;
}

int TransferEngine::copiesInFlight() const
{
    return m_state->copiesInFlight;
}

int TransferEngine::copyLimit() const
{
    return m_state->limits.copiesInFlight;
}

// The reader is woken once for all the jobs.
void TransferEngine::submit(QList<TransferJob> jobs)
{
    std::vector<std::shared_ptr<JobInFlight>> taken;
    int copies = 0;
    for (TransferJob& asked : jobs) {
        if (asked.targets.isEmpty())
            continue;
        copies += int(asked.targets.size());
        taken.push_back(std::make_shared<JobInFlight>());
        taken.back()->asked = std::move(asked);
    }
    if (taken.empty())
        return;
    m_state->copiesInFlight += copies;
    {
        const std::lock_guard lock(m_state->inputMutex);
        for (std::shared_ptr<JobInFlight>& job : taken)
            m_state->input.push_back(std::move(job));
    }
    m_state->inputChanged.notify_one();
}

QList<TransferOutcome> TransferEngine::takeOutcomes()
{
    const std::lock_guard lock(m_state->outcomeMutex);
    return std::exchange(m_state->outcomes, {});
}

bool TransferEngine::idle() const
{
    return m_state->copiesInFlight == 0;
}

qint64 TransferEngine::bytesInProgress() const
{
    return m_state->bytesInProgress;
}

qint64 TransferEngine::memoryInUse() const
{
    return m_state->budget.inUse();
}

void TransferEngine::stop()
{
    m_state->stopping = true;
    m_state->budget.cancel();
    m_state->inputChanged.notify_all();
}

void TransferEngine::wakeAt(int copies)
{
    m_state->wakeAt = copies;
    wakeIfDue();
}

// Each wake asked for happens once, whichever thread sees it due first.
void TransferEngine::wakeIfDue()
{
    int at = m_state->wakeAt;
    if (at >= 0 && m_state->copiesInFlight <= at && m_state->wakeAt.compare_exchange_strong(at, -1) &&
        m_state->wake)
        m_state->wake();
}

bool TransferEngine::stopping() const
{
    return m_state->stopping;
}

bool TransferEngine::diskFull(const CopyFolder& folder) const
{
    if (!m_state->anyDiskFull)
        return false;
    const std::lock_guard lock(m_state->outcomeMutex);
    return m_state->fullDisks.count(folder.identity().device) != 0;
}

void TransferEngine::addBytes(qint64 bytes)
{
    m_state->bytesInProgress += bytes;
}

void TransferEngine::giveMemory(qint64 bytes)
{
    m_state->budget.give(bytes);
}

// A failure for a full disk marks the disk, so that the copies still to come onto it are
// not tried.
void TransferEngine::report(JobInFlight& job, int index, TransferOutcome::Result result,
                            const CopyError* error, qint64 written)
{
    m_state->bytesInProgress -= written;
    const TransferJob::Target& target = job.asked.targets[index];
    {
        const std::lock_guard lock(m_state->outcomeMutex);
        m_state->outcomes.append({target.id, result, error ? error->reason() : QString()});
        // Referred to, not copied: every lane would change the pointer's shared count.
        static const std::shared_ptr<CopyFolder> noFolder;
        const std::shared_ptr<CopyFolder>& folder =
            size_t(index) < job.folders.size() ? job.folders[size_t(index)] : noFolder;
        const quint64 disk = folder ? folder->identity().device : 0;
        if (folder && error && error->diskFull()) {
            m_state->fullDisks.insert(disk);
            m_state->anyDiskFull = true;
        }
        if (folder && result == TransferOutcome::Result::Copied) {
            m_state->copiedPerDisk[disk].append(target.id);
            if (!m_state->folderPerDisk.contains(disk))
                m_state->folderPerDisk.insert(disk, folder);
            if (m_state->verifying) {
                const qint64 size = job.source->streamed() ? job.bytesRead : job.source->size();
                m_state->madePerDisk[disk].append(
                    {target.id, target.folder, target.name, job.placedFiles[size_t(index)],
                     job.digest.value_or(ContentDigest{}), target.replace, size});
                m_state->bytesToReadBack += size;
            }
        }
    }
    --m_state->copiesInFlight;
    wakeIfDue();
}

// The jobs are opened and read in the order they came, so a source is read once, from its
// start to its end, while the lanes write.
void TransferEngine::readJobs()
{
    lowerThreadPriority();
    for (;;) {
        std::shared_ptr<JobInFlight> job;
        {
            std::unique_lock lock(m_state->inputMutex);
            m_state->inputChanged.wait(lock, [&] { return m_state->closing || !m_state->input.empty(); });
            if (m_state->input.empty())
                return;
            job = std::move(m_state->input.front());
            m_state->input.pop_front();
        }
        if (m_state->stopping) {
            for (int i = 0; i < job->asked.targets.size(); ++i)
                report(*job, i, TransferOutcome::Result::Stopped, nullptr, 0);
            continue;
        }
        open(*job);
        dispatch(job);
    }
}

void TransferEngine::open(JobInFlight& job)
{
    try {
        job.source = m_state->fileSystem.openCopySource(job.asked.source);
    } catch (const CopyError& error) {
        job.sourceError = error;
    }
    if (m_state->verifying)
        job.placedFiles.resize(size_t(job.asked.targets.size()));
    std::vector<std::pair<QString, FolderEntry>>& last = m_state->lastJobFolders;
    for (qsizetype i = 0; i < job.asked.targets.size(); ++i) {
        const QString& path = job.asked.targets[i].folder;
        const size_t at = size_t(i);
        if (at == last.size())
            last.emplace_back();
        if (last[at].first.isEmpty() || last[at].first != path)
            last[at] = {path, folderEntry(path)};
        const FolderEntry& entry = last[at].second;
        job.folders.push_back(entry.folder);
        job.folderErrors.push_back(entry.error);
        job.slots.push_back(entry.slot);
        // A folder that could not be opened is tried again by the next copy into it.
        if (entry.error)
            last[at].first.clear();
    }
}

// Each target goes to the lane of its folder, those copied from memory apart from those
// copied in the kernel; then the data the memory lanes need is read.
void TransferEngine::dispatch(const std::shared_ptr<JobInFlight>& job)
{
    if (job->sourceError) {
        for (int i = 0; i < job->asked.targets.size(); ++i)
            report(*job, i, TransferOutcome::Result::Failed, &*job->sourceError, 0);
        return;
    }
    std::map<std::pair<TransferLane*, bool>, std::vector<int>> tasks;
    for (int i = 0; i < job->asked.targets.size(); ++i) {
        if (job->folderErrors[size_t(i)]) {
            report(*job, i, TransferOutcome::Result::Failed, &*job->folderErrors[size_t(i)], 0);
            continue;
        }
        const CopyFolder& folder = *job->folders[size_t(i)];
        const bool fromMemory = readsFromMemory(*job->source, folder, m_state->verifying);
        tasks[{&laneFor(folder, job->slots[size_t(i)]), fromMemory}].push_back(i);
    }
    int memoryLanes = 0;
    for (const auto& [key, targets] : tasks)
        memoryLanes += key.second ? 1 : 0;
    for (auto& [key, targets] : tasks)
        key.first->add({job, std::move(targets), key.second});
    if (memoryLanes > 0)
        readIntoMemory(*job, memoryLanes);
}

void TransferEngine::readIntoMemory(JobInFlight& job, int lanes)
{
    CopySource& source = *job.source;
    ByteBudget& budget = m_state->budget;
    DataWalked walked;
    std::optional<ContentHash> hash;
    if (m_state->verifying)
        hash.emplace();
    const auto publish = [&](std::shared_ptr<Chunk> chunk) {
        {
            const std::lock_guard lock(job.mutex);
            job.chunks.push_back(std::move(chunk));
        }
        job.changed.notify_all();
    };
    try {
        walked = walkData(source, m_state->limits.piece, [&](qint64 at, qint64 piece) {
            if (!budget.take(piece))
                throw TransferStopped();
            QByteArray data(piece, Qt::Uninitialized);
            qint64 got = 0;
            try {
                got = source.read(at, data.data(), piece);
            } catch (const CopyError&) {
                budget.give(piece);
                throw;
            }
            budget.give(piece - got);
            if (got > 0) {
                if (hash)
                    hash->add(at, data.constData(), got);
                data.truncate(got);
                publish(std::shared_ptr<Chunk>(new Chunk{at, std::move(data), {lanes}}));
            }
            return got;
        });
        source.checkUnchanged();
        if (walked.reached < source.size() && !source.streamed() && walked.ended)
            throw CopyError::sourceEndedEarly();
    } catch (const CopyError& error) {
        job.readError = error;
    } catch (const TransferStopped&) {
        job.readStopped = true;
    }
    {
        const std::lock_guard lock(job.mutex);
        job.bytesRead = walked.reached;
        if (hash)
            job.digest = hash->digest(source.streamed() ? walked.reached : source.size());
        job.readDone = true;
    }
    job.changed.notify_all();
}

TransferEngine::FolderEntry TransferEngine::folderEntry(const QString& path)
{
    State& state = *m_state;
    auto found = state.folders.find(path);
    if (found != state.folders.end())
        return *found;
    FolderEntry entry;
    try {
        entry.folder = state.fileSystem.openCopyFolder(path);
        entry.slot = state.foldersPerDisk[entry.folder->identity().device]++ % state.limits.lanesPerDisk;
    } catch (const CopyError& error) {
        // Not kept: the folder may exist by the next copy into it.
        entry.error = error;
        return entry;
    }
    if (state.folderOrder.size() >= kFoldersKeptOpen) {
        state.folders.remove(state.folderOrder.front());
        state.folderOrder.pop_front();
    }
    state.folderOrder.push_back(path);
    return *state.folders.insert(path, std::move(entry));
}

TransferLane& TransferEngine::laneFor(const CopyFolder& folder, int slot)
{
    auto& lane = m_state->lanes[{folder.identity().device, slot}];
    if (!lane)
        lane = std::make_unique<TransferLane>(static_cast<LaneHost&>(*this));
    return *lane;
}

void TransferEngine::verifyCopies()
{
    m_state->verifying = true;
}

void TransferEngine::startFlush()
{
    m_state->flusher = std::thread([this] { flushEachDisk(); });
}

// Each disk is flushed and read back on a thread of its own, as its copies were written.
void TransferEngine::flushEachDisk()
{
    QMap<quint64, std::shared_ptr<CopyFolder>> folders;
    {
        const std::lock_guard lock(m_state->outcomeMutex);
        folders = m_state->folderPerDisk;
    }
    std::vector<std::thread> disks;
    for (auto it = folders.cbegin(); it != folders.cend(); ++it)
        disks.emplace_back([this, disk = it.key(), folder = it.value()] { flushDisk(disk, *folder); });
    for (std::thread& disk : disks)
        disk.join();
    m_state->flushed = true;
    if (m_state->wake)
        m_state->wake();
}

void TransferEngine::flushDisk(quint64 disk, CopyFolder& folder)
{
    State& state = *m_state;
    try {
        folder.flush();
    } catch (const CopyError&) {
        const std::lock_guard lock(state.outcomeMutex);
        for (const qint64 id : state.copiedPerDisk.value(disk))
            state.foundWanting.append({id, TransferOutcome::Result::Damaged, kDamagedReason});
        return;
    }
    if (!state.verifying)
        return;
    QList<MadeCopy> made;
    {
        const std::lock_guard lock(state.outcomeMutex);
        made = state.madePerDisk.take(disk);
    }
    const QList<TransferOutcome> wanting = verifyMadeCopies(
        state.fileSystem, made, [&](qint64 bytes) { state.bytesReadBack += bytes; },
        [&] { return bool(state.stopping); });
    const std::lock_guard lock(state.outcomeMutex);
    state.foundWanting += wanting;
}

bool TransferEngine::flushed() const
{
    return m_state->flushed;
}

qint64 TransferEngine::bytesToReadBack() const
{
    return m_state->bytesToReadBack;
}

qint64 TransferEngine::bytesReadBack() const
{
    return m_state->bytesReadBack;
}

QList<TransferOutcome> TransferEngine::foundWanting() const
{
    const std::lock_guard lock(m_state->outcomeMutex);
    return m_state->foundWanting;
}
