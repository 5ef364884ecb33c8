#include "transfer_lane.h"

#include "copy_check.h"
#include "copy_data.h"

#include "core/background_thread.h"

using Result = TransferOutcome::Result;

namespace {

// The most copies, and bytes, held unnamed before their disk is flushed for them all: each
// holds its descriptor open, and a flush comes at the latest when the lane runs out of work.
constexpr size_t kHeldCopies = 64;
constexpr qint64 kHeldBytes = qint64(256) << 20;
// The pieces a source is read in when its content is compared again.
constexpr qint64 kComparedPiece = qint64(1) << 20;

} // namespace

TransferLane::TransferLane(LaneHost& host)
    : m_host(host)
    , m_thread([this] { run(); })
{}

TransferLane::~TransferLane()
{
    {
        const std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void TransferLane::add(std::vector<LaneTask> tasks)
{
    {
        const std::lock_guard lock(m_mutex);
        for (LaneTask& task : tasks)
            m_tasks.push_back(std::move(task));
    }
    m_changed.notify_one();
}

// The tasks given are taken all at once, and the outcomes of each task told together, so that
// the lane and the threads that give it work or take its outcomes seldom wait for one another.
// Held copies are flushed and named before the lane waits for more work, so that none waits
// on a lane that has nothing else to do. Outcomes are told before the tasks they belong to
// are let go.
void TransferLane::run()
{
    becomeBackgroundThread("copy-lane");
    for (;;) {
        std::deque<LaneTask> tasks;
        {
            std::unique_lock lock(m_mutex);
            if (m_tasks.empty() && !m_held.empty()) {
                lock.unlock();
                releaseHeld();
                continue;
            }
            m_changed.wait(lock, [&] { return m_closing || !m_tasks.empty(); });
            if (m_tasks.empty())
                return;
            tasks.swap(m_tasks);
        }
        for (const LaneTask& task : tasks) {
            carryOut(task);
            if (m_held.size() >= kHeldCopies || m_heldBytes >= kHeldBytes)
                releaseHeld();
            else
                publish();
        }
    }
}

void TransferLane::carryOut(const LaneTask& task)
{
    std::vector<Copy> copies = createTargets(task);
    // Memory lanes read every piece even with no copy left, so the memory comes back.
    if (task.fromMemory)
        copyFromMemory(task.job, copies);
    else
        copyInKernel(task.job, copies);
}

std::vector<TransferLane::Copy> TransferLane::createTargets(const LaneTask& task)
{
    JobInFlight& job = *task.job;
    std::vector<Copy> copies;
    for (const int index : task.targets) {
        CopyFolder& folder = *job.folders[size_t(index)];
        if (m_host.stopping()) {
            tell(job, index, Result::Stopped, nullptr, 0);
        } else if (m_host.diskFull(folder)) {
            tell(job, index, Result::DiskFull, nullptr, 0);
        } else {
            try {
                copies.push_back({index, folder.createTarget(job.asked.targets[index].name, *job.source)});
            } catch (const CopyError& error) {
                tell(job, index, Result::Failed, &error, 0);
            }
        }
    }
    return copies;
}

void TransferLane::copyFromMemory(const std::shared_ptr<JobInFlight>& held, std::vector<Copy>& copies)
{
    JobInFlight& job = *held;
    for (size_t next = 0;; ++next) {
        std::shared_ptr<Chunk> chunk;
        {
            std::unique_lock lock(job.mutex);
            job.changed.wait(lock, [&] {
                return next < job.chunks.size() || job.readDone || m_host.stopping();
            });
            if (next < job.chunks.size())
                chunk = job.chunks[next];
        }
        if (m_host.stopping()) {
            giveBackFrom(job, next);
            break;
        }
        if (!chunk)
            break;
        for (Copy& copy : copies) {
            if (!copy.target)
                continue;
            try {
                copy.target->write(chunk->offset, chunk->data.constData(), chunk->data.size());
                copy.written += chunk->data.size();
                m_host.addBytes(chunk->data.size());
            } catch (const CopyError& error) {
                settle(job, copy, Result::Failed, &error);
            }
        }
        release(job, next);
    }
    bool stopped = m_host.stopping();
    std::optional<CopyError> failure;
    qint64 size = 0;
    {
        const std::lock_guard lock(job.mutex);
        stopped = stopped || job.readStopped;
        failure = job.readError;
        size = job.source->streamed() ? job.bytesRead : job.source->size();
    }
    if (stopped)
        settleAll(job, copies, Result::Stopped);
    else if (failure)
        settleAll(job, copies, Result::Failed, &*failure);
    else
        finishAndPlace(held, copies, size);
}

// A lane that stops early still gives back its share of every piece it will not write,
// those read after it stopped too; the reader stops at once, so the wait is short.
void TransferLane::giveBackFrom(JobInFlight& job, size_t next)
{
    {
        std::unique_lock lock(job.mutex);
        job.changed.wait(lock, [&] { return job.readDone; });
    }
    for (; next < job.chunks.size(); ++next)
        release(job, next);
}

// The last lane done with a piece gives its memory back.
void TransferLane::release(JobInFlight& job, size_t index)
{
    std::shared_ptr<Chunk> chunk;
    {
        const std::lock_guard lock(job.mutex);
        chunk = job.chunks[index];
    }
    if (chunk && --chunk->lanesLeft == 0) {
        m_host.giveMemory(chunk->data.size());
        const std::lock_guard lock(job.mutex);
        job.chunks[index].reset();
    }
}

// The source is looked at again once all of this lane's copies of it are made: a change
// while they were made means none of them is what the file is.
void TransferLane::copyInKernel(const std::shared_ptr<JobInFlight>& held, std::vector<Copy>& copies)
{
    JobInFlight& job = *held;
    qint64 size = job.source->size();
    for (Copy& copy : copies) {
        try {
            size = copyFileData(*job.source, *copy.target, [&](qint64 bytes) {
                copy.written += bytes;
                m_host.addBytes(bytes);
                if (m_host.stopping())
                    throw TransferStopped();
            });
        } catch (const CopyError& error) {
            settle(job, copy, Result::Failed, &error);
        } catch (const TransferStopped&) {
            settleAll(job, copies, Result::Stopped);
            return;
        }
    }
    try {
        if (job.source->checkUnchanged() == CopySource::Look::ChangeTimeMoved)
            checkCopiesStillLikeSource(job, copies);
    } catch (const CopyError& error) {
        settleAll(job, copies, Result::Failed, &error);
        return;
    } catch (const TransferStopped&) {
        settleAll(job, copies, Result::Stopped);
        return;
    }
    finishAndPlace(held, copies, size);
}

// Only the source's change time moved: its copies stand if they hold what it holds now.
void TransferLane::checkCopiesStillLikeSource(JobInFlight& job, std::vector<Copy>& copies)
{
    for (Copy& copy : copies) {
        if (copy.target)
            checkCopyStillLikeSource(*job.source, *copy.target, kComparedPiece,
                                     [this] { return m_host.stopping(); });
    }
}

void TransferLane::finishAndPlace(const std::shared_ptr<JobInFlight>& job, std::vector<Copy>& copies,
                                  qint64 size)
{
    for (Copy& copy : copies) {
        if (!copy.target)
            continue;
        try {
            copy.target->finish(*job->source, size);
        } catch (const CopyError& error) {
            settle(*job, copy, Result::Failed, &error);
            continue;
        }
        if (!m_host.verifying() && job->folders[size_t(copy.index)]->flushable()) {
            place(*job, copy);
            continue;
        }
        ContentDigest digest;
        {
            const std::lock_guard lock(job->mutex);
            digest = job->digest.value_or(ContentDigest{});
        }
        m_heldBytes += size;
        m_held.push_back({job, std::move(copy), digest});
    }
}

void TransferLane::place(JobInFlight& job, Copy& copy)
{
    try {
        const bool placed = copy.target->place(job.asked.targets[copy.index].replace);
        settle(job, copy, placed ? Result::Copied : arrivalAt(job, copy));
    } catch (const CopyError& error) {
        settle(job, copy, Result::Failed, &error);
    } catch (const TransferStopped&) {
        settle(job, copy, Result::Stopped);
    }
}

// Another program put a file at the copy's name while the copy was made: one with the same
// content is as good as the copy; anything else is that program's, and stays. Throws
// CopyError about the source.
Result TransferLane::arrivalAt(JobInFlight& job, const Copy& copy)
{
    std::optional<ContentDigest> digest;
    {
        const std::lock_guard lock(job.mutex);
        digest = job.digest;
    }
    if (!digest)
        digest = digestOf(*job.source, kComparedPiece);
    try {
        return standsAs(*job.folders[size_t(copy.index)], job.asked.targets[copy.index].name, *digest,
                        [this] { return m_host.stopping(); })
                   ? Result::Kept
                   : Result::Preempted;
    } catch (const CopyError&) {
        return Result::Preempted;
    }
}

// Each copy held takes its name only once its data is on the disk and, when verifying, read
// back as its source; one that is not is dropped, and whatever stood at its name stays. The
// outcomes are told while their jobs are held.
void TransferLane::releaseHeld()
{
    std::vector<Held> held = std::exchange(m_held, {});
    m_heldBytes = 0;
    const bool wholeDisk = flushedWhole(held);
    for (Held& each : held) {
        JobInFlight& job = *each.job;
        try {
            if (m_host.stopping())
                throw TransferStopped();
            if (!wholeDisk || !job.folders[size_t(each.copy.index)]->flushable())
                each.copy.target->flushData();
            if (m_host.verifying())
                checkReadsBackAs(*each.copy.target, each.digest, [this] { return m_host.stopping(); },
                                 [&](qint64 bytes) {
                                     each.copy.written += bytes;
                                     m_host.addBytes(bytes);
                                 });
        } catch (const CopyError& error) {
            settle(job, each.copy, Result::Failed, &error);
            continue;
        } catch (const TransferStopped&) {
            settle(job, each.copy, Result::Stopped);
            continue;
        }
        place(job, each.copy);
    }
    publish();
}

// One flush of the disk for every copy held, through a folder of theirs that can be flushed
// as a whole; false when none can, or the disk reported an error (then each copy is flushed
// on its own, and tells its own failure).
bool TransferLane::flushedWhole(const std::vector<Held>& held)
{
    for (const Held& each : held) {
        CopyFolder& folder = *each.job->folders[size_t(each.copy.index)];
        if (!folder.flushable())
            continue;
        try {
            folder.flush();
            return true;
        } catch (const CopyError&) {
            return false;
        }
    }
    return false;
}

void TransferLane::publish()
{
    if (m_reports.empty())
        return;
    m_host.report(m_reports);
    m_reports.clear();
}

// A full disk is told at once: no lane is to try it again.
void TransferLane::tell(JobInFlight& job, int index, Result result, const CopyError* error,
                        qint64 written)
{
    if (error && error->diskFull())
        m_host.markFull(*job.folders[size_t(index)]);
    m_reports.push_back({&job, index, result, error ? std::optional(*error) : std::nullopt, written});
}

// A copy that is not placed is dropped here, before its outcome is told.
void TransferLane::settle(JobInFlight& job, Copy& copy, Result result, const CopyError* error)
{
    copy.target.reset();
    tell(job, copy.index, result, error, copy.written);
}

void TransferLane::settleAll(JobInFlight& job, std::vector<Copy>& copies, Result result,
                             const CopyError* error)
{
    for (Copy& copy : copies) {
        if (copy.target)
            settle(job, copy, result, error);
    }
}
