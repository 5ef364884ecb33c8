#include "engine_executor.h"

#include "run_targets.h"

#include "core/refresh_interval.h"
#include "core/file_system.h"
#include "core/path_helpers.h"

#include <system_error>

namespace {

using Result = RunRecord::Result;

// A wait that the copies in flight do not end.
constexpr int kNoJobWake = -1;
// A wait that each outcome may end.
constexpr int kNextOutcome = -2;
// The most copies of one source handed over as one job (read once for all of them): a job
// holds every folder of its copies open until it is done.
constexpr qsizetype kTargetsPerJob = 32;
// Room for the copies of a job is made for this many at first.
constexpr qsizetype kTargetsReserved = 8;
// Jobs go to the engine a few at a time, so that its reader wakes once for them all.
constexpr qsizetype kCopiesPerHandOver = 64;

} // namespace

void EngineExecutor::Waker::wake()
{
    {
        const std::lock_guard lock(m_mutex);
        m_pending = true;
    }
    m_woken.notify_one();
}

void EngineExecutor::Waker::wait()
{
    std::unique_lock lock(m_mutex);
    m_woken.wait(lock, [&] { return m_pending; });
    m_pending = false;
}

EngineExecutor::EngineExecutor(FileSystem& fileSystem, RunTargets& targets, RunRecord& record,
                               OverwriteChoice overwrite, TransferEngine::Limits limits,
                               StepListener steps)
    : m_fileSystem(fileSystem)
    , m_targets(targets)
    , m_record(record)
    , m_overwrite(overwrite)
    , m_steps(std::move(steps))
    , m_engine(std::make_unique<TransferEngine>(fileSystem, limits, [this] { m_waker.wake(); }))
{
    m_started.start();
}

EngineExecutor::~EngineExecutor() = default;

void EngineExecutor::measure(const FileSystem& fileSystem, const PreviewPlan& plan)
{
    m_sizes = RunSizes(fileSystem, plan, [this] { return bool(m_stopped); });
    m_workTotal = m_sizes.totalWork() + (m_bytesPerByte - 1) * m_sizes.totalBytes();
    m_bytesTotal = m_bytesPerByte * m_sizes.totalBytes();
}

// What is read back counts as much as what is written.
void EngineExecutor::verifyCopies()
{
    m_engine->verifyCopies();
    m_bytesPerByte = 2;
}

RunProgress EngineExecutor::progress() const
{
    const qint64 inProgress = m_engine->bytesInProgress();
    RunProgress progress;
    progress.workDone = m_workDone + inProgress;
    progress.workTotal = m_workTotal;
    progress.bytesDone = m_bytesDone + inProgress;
    progress.bytesTotal = m_bytesTotal;
    {
        const std::lock_guard lock(m_nameMutex);
        progress.currentName = m_currentName;
    }
    // The name is noted by the judge's thread, which a front end that shows it wakes where it
    // waits for the engine; one that shows no progress never wakes it.
    if (m_started.elapsed() - m_namedAt >= kEventIntervalMs)
        m_waker.wake();
    progress.flushing = m_flushing;
    progress.verifying = m_bytesPerByte > 1;
    progress.elapsedMs = m_started.elapsed();
    return progress;
}

void EngineExecutor::stop()
{
    m_stopped = true;
    m_engine->stop();
    m_waker.wake();
}

// A copy in flight holds its target's claim: the judge settles a target before it claims it
// again.
void EngineExecutor::settleCopiesAt(const RunTarget& key)
{
    const std::optional<qint64> id = m_targets.claims.copyAt(key);
    if (!id || !m_inFlight.records.contains(*id))
        return;
    handOver();
    waitUntil([&] { return !m_inFlight.records.contains(*id); }, kNextOutcome);
}

void EngineExecutor::settleCopiesInto(qint32 folder)
{
    const auto into = [&] { return size_t(folder) < m_inFlight.copiesInto.size() && m_inFlight.copiesInto[size_t(folder)] > 0; };
    if (!into())
        return;
    handOver();
    waitUntil([&] { return !into(); }, kNextOutcome);
}

void EngineExecutor::settleEveryCopy()
{
    if (m_inFlight.records.isEmpty())
        return;
    handOver();
    waitUntil([&] { return m_inFlight.records.isEmpty(); }, kNextOutcome);
}

void EngineExecutor::planned(const PlannedCopy& copy)
{
    if (m_stopped) {
        m_targets.claims.release(copy.key);
        m_record.addNotBegun(1);
        return;
    }
    const DestinationLooks& looks = m_targets.looks;
    m_inFlight.records.insert(copy.id, {copy.row, copy.source, copy.target, copy.key, copy.sourceFile.size});
    std::vector<qint32>& into = m_inFlight.copiesInto;
    if (into.size() <= size_t(copy.key.sameFolder))
        into.resize(size_t(copy.key.sameFolder) + 1);
    ++into[size_t(copy.key.sameFolder)];
    TransferJob& pending = m_handover.pending;
    if (!pending.targets.isEmpty() && pending.source != copy.source)
        queuePending();
    if (pending.targets.isEmpty())
        pending.targets.reserve(kTargetsReserved);
    pending.source = copy.source;
    pending.judged = copy.sourceFile;
    pending.targets.append({looks.folderPathOf(copy.key), copy.target.name, copy.replace, copy.id});
    if (pending.targets.size() >= kTargetsPerJob)
        queuePending();
    // The job still gathering copies stays: its source would be opened once more for the
    // copies that follow.
    if (m_handover.readyCopies >= kCopiesPerHandOver)
        handOverReady();
}

void EngineExecutor::decided(const Decision& decision)
{
    countDone(decision);
    record(decision.id, decision.row, decision.source, decision.target, decision.sourceSize,
           recordedAs(decision.kind, Result::Copied), decision.reason);
}

// A copy decided without the engine counts done at once; a folder row refused whole counts
// the copies it would have made.
void EngineExecutor::countDone(const Decision& decision)
{
    switch (decision.scope) {
    case Decision::Scope::Copy:
        m_workDone += m_sizes.workOf(decision.source) + (m_bytesPerByte - 1) * m_sizes.sizeOf(decision.source);
        m_bytesDone += m_bytesPerByte * m_sizes.sizeOf(decision.source);
        return;
    case Decision::Scope::FolderRow: {
        const QString folder = withoutLastSeparator(decision.source);
        m_workDone += m_sizes.workOfFolder(folder) + (m_bytesPerByte - 1) * m_sizes.bytesOfFolder(folder);
        return;
    }
    case Decision::Scope::Listing:
        return;
    }
}

void EngineExecutor::stepFailed(const StepFailure& failure)
{
    if (m_steps)
        m_steps(failure);
}

void EngineExecutor::leftBelow(const QString& folder, qint64 files)
{
    m_record.addLeftBelow(folder, files);
}

void EngineExecutor::linkPlanned(const PlannedLink& link)
{
    m_workDone += RunSizes::kCopyWeight;
    try {
        const bool made = m_fileSystem.copyLink(link.source, link.target.folder(), link.target.name, link.replace);
        if (!made)
            m_targets.claims.release(link.key);
        record(link.id, link.row, link.source, link.target, {}, made ? Result::Copied : Result::Kept, {}, made);
    } catch (const CopyError& error) {
        m_targets.claims.release(link.key);
        record(link.id, link.row, link.source, link.target, {}, Result::NotCopied, error.why());
    }
}

void EngineExecutor::folderMade(const QString& folder, const FileStamp& source)
{
    m_madeFolders.append({folder, source});
}

// Each folder made for a tree takes its source's permissions and time once nothing more is
// made in it, those deeper down first: a folder's time moves with each entry made in it, and
// a folder that may not be written takes no more entries.
void EngineExecutor::stampMadeFolders()
{
    for (auto it = m_madeFolders.crbegin(); it != m_madeFolders.crend(); ++it) {
        try {
            m_fileSystem.setFolderStamp(it->first, it->second);
        } catch (const std::system_error&) {
            // The folder stays as the run made it; its files are whole all the same.
        }
    }
    m_madeFolders.clear();
}

void EngineExecutor::finish()
{
    handOver();
    waitUntil([&] { return m_engine->idle(); });
    stampMadeFolders();
    m_flushing = true;
    m_engine->startFlush();
    waitUntil([&] { return m_engine->flushed(); }, kNoJobWake);
    m_flushing = false;
    recordWanting(m_engine->foundWanting());
}

// Told in the order the copies were planned, whichever disk finished first.
void EngineExecutor::recordWanting(const QList<TransferOutcome>& wanting)
{
    // Finding the copies takes a pass over every claim of the run.
    if (wanting.isEmpty())
        return;
    QHash<qint64, TransferOutcome> byId;
    for (const TransferOutcome& outcome : wanting)
        byId.insert(outcome.id, outcome);
    const QList<qint64> ids = byId.keys();
    for (const RunClaims::Copy& copy : m_targets.claims.copies({ids.cbegin(), ids.cend()})) {
        const TransferOutcome& outcome = byId[copy.id];
        const bool stands = outcome.result == TransferOutcome::Result::Damaged;
        RunRecord::Outcome found{0,  copy.source, m_targets.looks.pathOf(copy.target),
                                 stands ? Result::Damaged : Result::NotCopied, outcome.reason,
                                 outcome.reasonCode, {}, {}, false};
        m_record.replaceMade(copy.id, std::move(found));
    }
}

void EngineExecutor::queuePending()
{
    m_handover.readyCopies += m_handover.pending.targets.size();
    m_handover.ready.append(std::exchange(m_handover.pending, {}));
}

void EngineExecutor::handOver()
{
    if (!m_handover.pending.targets.isEmpty())
        queuePending();
    handOverReady();
}

void EngineExecutor::handOverReady()
{
    if (m_stopped)
        return dropUnsent();
    if (m_handover.ready.isEmpty())
        return;
    // Once full, the engine is let empty by half before more is handed over, so that this
    // thread wakes once for many copies rather than for each.
    if (!m_engine->hasRoomFor(int(m_handover.readyCopies))) {
        const int half = m_engine->copyLimit() / 2;
        waitUntil([&] { return m_engine->copiesInFlight() <= half || m_stopped; }, half);
        if (m_stopped)
            return dropUnsent();
    }
    m_handover.readyCopies = 0;
    m_engine->submit(std::exchange(m_handover.ready, {}));
}

// Copies of a stopped run that never reached the engine were never begun: they leave no
// outcome, and free their targets.
void EngineExecutor::dropUnsent()
{
    if (!m_handover.pending.targets.isEmpty())
        queuePending();
    for (const TransferJob& job : std::as_const(m_handover.ready)) {
        m_record.addNotBegun(job.targets.size());
        for (const TransferJob::Target& target : job.targets) {
            const InFlight::Copy copy = m_inFlight.records.take(target.id);
            m_targets.claims.release(copy.key);
            --m_inFlight.copiesInto[size_t(copy.key.sameFolder)];
        }
    }
    m_handover = {};
}

void EngineExecutor::collectOutcomes()
{
    for (const TransferOutcome& outcome : m_engine->takeOutcomes())
        settle(outcome);
    noteCurrentName();
}

// The name a front end shows: the oldest copy on its way, at most once a screen refresh.
void EngineExecutor::noteCurrentName()
{
    const qint64 now = m_started.elapsed();
    if (now - m_namedAt < kEventIntervalMs)
        return;
    m_namedAt = now;
    // A few hundred copies at most are in flight, and this comes a few times a second.
    auto oldest = m_inFlight.records.cbegin();
    for (auto it = oldest; it != m_inFlight.records.cend(); ++it) {
        if (it.key() < oldest.key())
            oldest = it;
    }
    const QString name = oldest == m_inFlight.records.cend() ? QString() : oldest->target.name;
    const std::lock_guard lock(m_nameMutex);
    m_currentName = name;
}

void EngineExecutor::settle(const TransferOutcome& outcome)
{
    const InFlight::Copy copy = m_inFlight.records.take(outcome.id);
    m_workDone += m_bytesPerByte * copy.bytes + RunSizes::kCopyWeight;
    m_bytesDone += m_bytesPerByte * copy.bytes;
    --m_inFlight.copiesInto[size_t(copy.key.sameFolder)];
    const std::optional<FileIdentity> folder = m_targets.looks.folderOf(copy.key);
    using Engine = TransferOutcome::Result;
    // A target this run did not write is free for a later row, as if nothing had been tried.
    if (outcome.result != Engine::Copied)
        m_targets.claims.release(copy.key);
    const auto recordAs = [&](Result result, const CopyReason& reason = {}, bool newCopy = false,
                              std::optional<quint64> fullDisk = {}) {
        record(outcome.id, copy.row, copy.source, copy.target, copy.bytes, result, reason, newCopy,
               fullDisk);
    };
    switch (outcome.result) {
    case Engine::Copied:
        return recordAs(Result::Copied, {}, true);
    case Engine::Kept:
        return recordAs(Result::Kept);
    case Engine::Preempted:
        if (m_overwrite == OverwriteChoice::KeepEvery)
            return recordAs(Result::Kept);
        return recordAs(Result::NotCopied, {ReasonCode::ReplacedDuringRun,
                                            QStringLiteral("replaced by another program during the run")});
    case Engine::Failed:
        return recordAs(Result::NotCopied, {outcome.reasonCode, outcome.reason});
    case Engine::DiskFull:
        return recordAs(Result::NotCopied,
                        {ReasonCode::DiskFullNotTried, QStringLiteral("not tried, the disk is full")},
                        false, folder.value_or(FileIdentity{}).device);
    case Engine::Stopped:
        return recordAs(Result::NotCopied,
                        {ReasonCode::Stopped, QStringLiteral("the copy was stopped before it was complete")});
    case Engine::Damaged: // only ever found by the finish
        return;
    }
}

// The texts of a copy made or kept are kept only for a front end that wants every outcome.
void EngineExecutor::record(qint64 id, qint64 row, const QString& source, const TargetPath& target,
                            std::optional<qint64> size, Result result, const CopyReason& reason,
                            bool newCopy, std::optional<quint64> fullDisk)
{
    const bool made = result == Result::Copied || result == Result::Kept;
    if (made && !m_record.wantsEvery())
        return m_record.tally(result, newCopy);
    m_record.add(id, {row, source, target.path(), result, reason.text, reason.code, fullDisk, size, false},
                 newCopy);
}

void EngineExecutor::waitUntil(const std::function<bool()>& done, int wakeAtCopies)
{
    collectOutcomes();
    while (!done()) {
        m_engine->wakeAt(wakeAtCopies == kNextOutcome ? std::max(0, m_engine->copiesInFlight() - 1)
                                                      : wakeAtCopies);
        m_waker.wait();
        collectOutcomes();
    }
}
