#include "transfer_engine.h"

#include "byte_budget.h"
#include "copy_check.h"
#include "copy_data.h"
#include "transfer_lane.h"

#include "core/background_thread.h"

#include <QHash>
#include <QMap>

#include <deque>
#include <map>
#include <set>

namespace {

/// Folders held open between the copies into them, besides those of the copies in flight.
constexpr size_t kFoldersKeptOpen = 64;
/// A source up to this size is copied into all its folders on one disk by one lane: a lane
/// woken, and the source looked at again, once for them all. Larger ones are shared out among
/// the disk's lanes folder by folder, so that their copies are written side by side.
constexpr qint64 kSmallSource = qint64(1) << 20;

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

    // The jobs taken from the caller, in order, for the reader.
    struct Input
    {
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<std::shared_ptr<JobInFlight>> jobs;
        bool closing = false;
    };
    // The reader's own, and the flush's once the run is idle: the folders opened last stay
    // open for the copies to come, the oldest first closed; and the lanes.
    struct Folders
    {
        QHash<QString, FolderEntry> open;
        std::deque<QString> order;
        // The folders of the job before, target by target: the next job nearly always
        // copies into the same ones, and finds them without a lookup.
        std::vector<std::pair<QString, FolderEntry>> lastJob;
        QHash<quint64, int> perDisk;
        std::map<std::pair<quint64, int>, std::unique_ptr<TransferLane>> lanes;
    };
    // The disks found full: the copies still to come onto them are not tried.
    struct FullDisks
    {
        std::mutex mutex;
        std::set<quint64> disks;
        // Read without the lock before each copy: nearly every run fills no disk.
        std::atomic<bool> any{false};
    };
    // Per disk, what the flush needs: the copies made there, and a folder to flush it
    // through, one that can flush it as a whole where any can.
    struct Disks
    {
        std::mutex mutex;
        QMap<quint64, QList<qint64>> copied;
        QMap<quint64, std::shared_ptr<CopyFolder>> folder;
    };
    struct Flush
    {
        std::mutex mutex;
        QList<TransferOutcome> foundWanting;
        std::atomic<bool> done{false};
        std::thread thread;
    };

    CopyOpening& fileSystem;
    const Limits limits;
    const Wake wake;
    ByteBudget budget;
    bool verifying = false;
    std::atomic<bool> stopping{false};
    std::atomic<int> copiesInFlight{0};
    std::atomic<int> wakeAt{-1};
    std::atomic<qint64> bytesInProgress{0};

    Input input;
    Folders folders;
    // The reader's own: jobs dispatched so far, to share small ones out among a disk's lanes.
    quint64 jobsDispatched = 0;
    FullDisks full;
    Disks disks;
    Flush flush;
    // The outcomes not yet taken by the caller.
    std::mutex outcomeMutex;
    QList<TransferOutcome> outcomes;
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
        const std::lock_guard lock(m_state->input.mutex);
        m_state->input.closing = true;
    }
    m_state->input.changed.notify_all();
    m_state->reader.join();
    if (m_state->flush.thread.joinable())
        m_state->flush.thread.join();
    m_state->folders.lanes.clear(); // each lane finishes its tasks as stopped, then ends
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
        const std::lock_guard lock(m_state->input.mutex);
        for (std::shared_ptr<JobInFlight>& job : taken)
            m_state->input.jobs.push_back(std::move(job));
    }
    m_state->input.changed.notify_one();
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
    m_state->input.changed.notify_all();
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

bool TransferEngine::verifying() const
{
    return m_state->verifying;
}

bool TransferEngine::diskFull(const CopyFolder& folder) const
{
    State::FullDisks& full = m_state->full;
    if (!full.any)
        return false;
    const std::lock_guard lock(full.mutex);
    return full.disks.count(folder.identity().device) != 0;
}

void TransferEngine::addBytes(qint64 bytes)
{
    m_state->bytesInProgress += bytes;
}

void TransferEngine::giveMemory(qint64 bytes)
{
    m_state->budget.give(bytes);
}

// The copies still to come onto a full disk are not tried.
void TransferEngine::markFull(const CopyFolder& folder)
{
    State::FullDisks& full = m_state->full;
    const std::lock_guard lock(full.mutex);
    full.disks.insert(folder.identity().device);
    full.any = true;
}

// A copy made is noted for its disk's flush.
void TransferEngine::report(const std::vector<LaneReport>& reports)
{
    State& state = *m_state;
    qint64 written = 0;
    QList<TransferOutcome> outcomes;
    outcomes.reserve(qsizetype(reports.size()));
    for (const LaneReport& told : reports) {
        written += told.written;
        const CopyReason why = told.error ? told.error->why() : CopyReason();
        outcomes.append({told.job->asked.targets[told.index].id, told.result, why.text, why.code});
    }
    state.bytesInProgress -= written;
    noteCopied(reports);
    {
        const std::lock_guard lock(state.outcomeMutex);
        state.outcomes += outcomes;
    }
    state.copiesInFlight -= int(reports.size());
    wakeIfDue();
}

// The reader's own outcomes: every target of a job it could not hand to a lane.
void TransferEngine::reportAll(JobInFlight& job, TransferOutcome::Result result, const CopyError* error)
{
    std::vector<LaneReport> reports;
    for (int i = 0; i < job.asked.targets.size(); ++i)
        reports.push_back({&job, i, result, error ? std::optional(*error) : std::nullopt, 0});
    report(reports);
}

void TransferEngine::noteCopied(const std::vector<LaneReport>& reports)
{
    State::Disks& disks = m_state->disks;
    std::unique_lock lock(disks.mutex, std::defer_lock);
    for (const LaneReport& told : reports) {
        if (told.result != TransferOutcome::Result::Copied)
            continue;
        if (!lock.owns_lock())
            lock.lock();
        const std::shared_ptr<CopyFolder>& folder = told.job->folders[size_t(told.index)];
        const quint64 disk = folder->identity().device;
        disks.copied[disk].append(told.job->asked.targets[told.index].id);
        const auto known = disks.folder.constFind(disk);
        if (known == disks.folder.cend() || (!(*known)->flushable() && folder->flushable()))
            disks.folder.insert(disk, folder);
    }
}

// The jobs are opened and read in the order they came, so a source is read once, from its
// start to its end, while the lanes write. The jobs waiting are taken all at once, and each
// lane is handed its share of them at once.
void TransferEngine::readJobs()
{
    becomeBackgroundThread("copy-reader");
    for (;;) {
        std::deque<std::shared_ptr<JobInFlight>> jobs;
        {
            State::Input& input = m_state->input;
            std::unique_lock lock(input.mutex);
            input.changed.wait(lock, [&] { return input.closing || !input.jobs.empty(); });
            if (input.jobs.empty())
                return;
            jobs.swap(input.jobs);
        }
        LaneTasks tasks;
        for (const std::shared_ptr<JobInFlight>& job : jobs) {
            if (m_state->stopping) {
                reportAll(*job, TransferOutcome::Result::Stopped, nullptr);
                continue;
            }
            open(*job);
            dispatch(job, tasks);
        }
        handTasksOver(tasks);
    }
}

void TransferEngine::open(JobInFlight& job)
{
    try {
        job.source = m_state->fileSystem.openCopySource(job.asked.source, job.asked.judged);
    } catch (const CopyError& error) {
        job.sourceError = error;
    }
    std::vector<std::pair<QString, FolderEntry>>& last = m_state->folders.lastJob;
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
// copied in the kernel; then the data the memory lanes need is read, once they have their
// tasks.
void TransferEngine::dispatch(const std::shared_ptr<JobInFlight>& job, LaneTasks& tasks)
{
    if (job->sourceError)
        return reportAll(*job, TransferOutcome::Result::Failed, &*job->sourceError);
    std::map<std::pair<TransferLane*, bool>, std::vector<int>> targets;
    std::vector<LaneReport> unopened;
    const bool small = !job->source->streamed() && job->source->size() <= kSmallSource;
    const int jobSlot = int(m_state->jobsDispatched++ % quint64(m_state->limits.lanesPerDisk));
    for (int i = 0; i < job->asked.targets.size(); ++i) {
        if (const std::optional<CopyError>& error = job->folderErrors[size_t(i)]) {
            unopened.push_back({job.get(), i, TransferOutcome::Result::Failed, error, 0});
            continue;
        }
        const CopyFolder& folder = *job->folders[size_t(i)];
        const bool fromMemory = readsFromMemory(*job->source, folder, m_state->verifying);
        targets[{&laneFor(folder, small ? jobSlot : job->slots[size_t(i)]), fromMemory}].push_back(i);
    }
    if (!unopened.empty())
        report(unopened);
    int memoryLanes = 0;
    for (auto& [key, each] : targets) {
        memoryLanes += key.second ? 1 : 0;
        tasks[key.first].push_back({job, std::move(each), key.second});
    }
    if (memoryLanes == 0)
        return;
    handTasksOver(tasks);
    readIntoMemory(*job, memoryLanes);
}

void TransferEngine::handTasksOver(LaneTasks& tasks)
{
    for (auto& [lane, each] : tasks)
        lane->add(std::move(each));
    tasks.clear();
}

void TransferEngine::readIntoMemory(JobInFlight& job, int lanes)
{
    CopySource& source = *job.source;
    ByteBudget& budget = m_state->budget;
    DataWalked walked;
    // What was read is hashed, so that a source whose change time moved meanwhile can be
    // told unchanged by its content, and a copy verified against it.
    ContentHash hash;
    ContentDigest digest;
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
                hash.add(at, data.constData(), got);
                data.truncate(got);
                publish(std::shared_ptr<Chunk>(new Chunk{at, std::move(data), {lanes}}));
            }
            return got;
        });
        if (walked.reached < source.size() && !source.streamed() && walked.ended) {
            source.checkUnchanged();
            throw CopyError::sourceEndedEarly();
        }
        digest = hash.digest(source.streamed() ? walked.reached : source.size());
        if (source.checkUnchanged() == CopySource::Look::ChangeTimeMoved)
            checkContentUnchanged(source, digest, m_state->limits.piece);
    } catch (const CopyError& error) {
        job.readError = error;
    } catch (const TransferStopped&) {
        job.readStopped = true;
    }
    {
        const std::lock_guard lock(job.mutex);
        job.bytesRead = walked.reached;
        job.digest = digest;
        job.readDone = true;
    }
    job.changed.notify_all();
}

TransferEngine::FolderEntry TransferEngine::folderEntry(const QString& path)
{
    State::Folders& folders = m_state->folders;
    auto found = folders.open.find(path);
    if (found != folders.open.end())
        return *found;
    FolderEntry entry;
    try {
        entry.folder = m_state->fileSystem.openCopyFolder(path);
        entry.slot = folders.perDisk[entry.folder->identity().device]++ % m_state->limits.lanesPerDisk;
    } catch (const CopyError& error) {
        // Not kept: the folder may exist by the next copy into it.
        entry.error = error;
        return entry;
    }
    if (folders.order.size() >= kFoldersKeptOpen) {
        folders.open.remove(folders.order.front());
        folders.order.pop_front();
    }
    folders.order.push_back(path);
    return *folders.open.insert(path, std::move(entry));
}

TransferLane& TransferEngine::laneFor(const CopyFolder& folder, int slot)
{
    auto& lane = m_state->folders.lanes[{folder.identity().device, slot}];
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
    m_state->flush.thread = std::thread([this] {
        becomeBackgroundThread("copy-flush");
        flushEachDisk();
    });
}

// Each disk is flushed and read back on a thread of its own, as its copies were written.
void TransferEngine::flushEachDisk()
{
    QMap<quint64, std::shared_ptr<CopyFolder>> folders;
    {
        const std::lock_guard lock(m_state->disks.mutex);
        folders = m_state->disks.folder;
    }
    std::vector<std::thread> disks;
    for (auto it = folders.cbegin(); it != folders.cend(); ++it)
        disks.emplace_back([this, disk = it.key(), folder = it.value()] { flushDisk(disk, *folder); });
    for (std::thread& disk : disks)
        disk.join();
    m_state->flush.done = true;
    if (m_state->wake)
        m_state->wake();
}

// The copies on a disk whose flush failed stand under their names, and may not hold what was
// written; those read back before they were named were on the disk by then.
void TransferEngine::flushDisk(quint64 disk, CopyFolder& folder)
{
    State& state = *m_state;
    try {
        folder.flush();
    } catch (const CopyError&) {
        QList<TransferOutcome> wanting;
        {
            const std::lock_guard lock(state.disks.mutex);
            for (const qint64 id : state.disks.copied.value(disk))
                wanting.append({id, TransferOutcome::Result::Damaged, kDamagedReason,
                                ReasonCode::FlushFailed});
        }
        const std::lock_guard lock(state.flush.mutex);
        state.flush.foundWanting += wanting;
    }
}

bool TransferEngine::flushed() const
{
    return m_state->flush.done;
}

QList<TransferOutcome> TransferEngine::foundWanting() const
{
    const std::lock_guard lock(m_state->flush.mutex);
    return m_state->flush.foundWanting;
}
