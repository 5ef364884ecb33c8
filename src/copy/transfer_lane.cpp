/*
 * Runs one thread per lane, which takes tasks from its own queue, creates their targets, fills
 * them from shared memory pieces or by a direct copy from the source, then finishes and places
 * them. Each target index ends in one report to Work: from createTargets when no target came
 * about, otherwise from settle. A null target marks a copy as settled. The lane's mutex guards its
 * queue, while the job's mutex guards the pieces and read state it shares with others.
 */
#include "transfer_lane.h"

#include "copy_data.h"

#include "core/thread_priority.h"

using Result = TransferOutcome::Result;

// The thread is the last member declared, so the mutex, queue and closing flag exist before run()
// uses them.
TransferEngine::Work::Lane::Lane(Work& work)
    : m_work(work)
    , m_thread([this] { run(); })
{}

TransferEngine::Work::Lane::~Lane()
{
    {
        // Setting the flag under the mutex keeps the lane from testing it just before the change
        // and then sleeping through the notification.
        const std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void TransferEngine::Work::Lane::add(LaneTask task)
{
    {
        const std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_changed.notify_one();
}

void TransferEngine::Work::Lane::run()
{
    lowerThreadPriority();
    for (;;) {
        LaneTask task;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return m_closing || !m_tasks.empty(); });
            // The queue decides here, not the flag: tasks added before closing are still carried
            // out, and the thread ends once none is left.
            if (m_tasks.empty())
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        // The mutex is released by now, so add() does not wait for a copy to end.
        carryOut(task);
    }
}

void TransferEngine::Work::Lane::carryOut(const LaneTask& task)
{
    Job& job = *task.job;
    std::vector<Copy> copies = createTargets(task);
    // Memory lanes read every piece even with no copy left, so the memory comes back.
    if (task.fromMemory)
        copyFromMemory(job, copies);
    else
        copyInKernel(job, copies);
}

std::vector<TransferEngine::Work::Lane::Copy>
TransferEngine::Work::Lane::createTargets(const LaneTask& task)
{
    Job& job = *task.job;
    std::vector<Copy> copies;
    for (const int index : task.targets) {
        const CopyFolder& folder = *job.folders[size_t(index)];
        if (m_work.stopping()) {
            m_work.report(job, index, Result::Stopped);
        } else if (m_work.diskFull(folder)) {
            m_work.report(job, index, Result::DiskFull);
        } else {
            try {
                copies.push_back({index, job.folders[size_t(index)]->createTarget(
                                             job.asked.targets[index].name, *job.source)});
            } catch (const CopyError& error) {
                // A failure here costs only this target; the loop goes on to the others.
                m_work.report(job, index, Result::Failed, &error);
            }
        }
    }
    return copies;
}

void TransferEngine::Work::Lane::copyFromMemory(Job& job, std::vector<Copy>& copies)
{
    for (size_t next = 0;; ++next) {
        // Holding a share of the piece lets the lane write it without the job's mutex.
        std::shared_ptr<Chunk> chunk;
        {
            std::unique_lock lock(job.mutex);
            job.changed.wait(lock, [&] {
                return next < job.chunks.size() || job.readDone || m_work.stopping();
            });
            if (next < job.chunks.size())
                chunk = job.chunks[next];
        }
        if (m_work.stopping()) {
            // This lane has not yet counted itself off piece `next`, so giving back starts there
            // and returns each share just once.
            giveBackFrom(job, next);
            break;
        }
        // The slot cannot have been emptied while this lane's share is outstanding, so no piece
        // means that reading is done and all pieces are used up.
        if (!chunk)
            break;
        for (Copy& copy : copies) {
            if (!copy.target)
                continue;
            try {
                copy.target->write(chunk->offset, chunk->data.constData(), chunk->data.size());
                copy.written += chunk->data.size();
                m_work.addBytes(chunk->data.size());
            } catch (const CopyError& error) {
                settle(job, copy, Result::Failed, &error);
            }
        }
        // The last lane returns the memory: with two lanes left the count goes 2, 1, 0, and only
        // the second one gives it back. The slot is emptied but not removed, so the other lanes'
        // indexes still fit.
        if (--chunk->lanesLeft == 0) {
            m_work.budget().give(chunk->data.size());
            const std::lock_guard lock(job.mutex);
            job.chunks[next].reset();
        }
    }
    bool stopped = m_work.stopping();
    std::optional<CopyError> failure;
    qint64 size = 0;
    {
        const std::lock_guard lock(job.mutex);
        stopped = stopped || job.readStopped;
        failure = job.readError;
        // For a streamed source the size is what was actually read.
        size = job.source->streamed() ? job.bytesRead : job.source->size();
    }
    // A stop outranks a read error, and either one keeps every remaining copy from being placed.
    if (stopped)
        settleAll(job, copies, Result::Stopped);
    else if (failure)
        settleAll(job, copies, Result::Failed, &*failure);
    else
        finishAndPlace(job, copies, size);
}

// A lane that stops early still gives back its share of every piece it will not write,
// those read after it stopped too; the reader stops at once, so the wait is short.
void TransferEngine::Work::Lane::giveBackFrom(Job& job, size_t next)
{
    std::unique_lock lock(job.mutex);
    job.changed.wait(lock, [&] { return job.readDone; });
    for (; next < job.chunks.size(); ++next) {
        const std::shared_ptr<Chunk>& chunk = job.chunks[next];
        if (chunk && --chunk->lanesLeft == 0) {
            m_work.budget().give(chunk->data.size());
            job.chunks[next].reset();
        }
    }
}

// The source is looked at again once all of this lane's copies of it are made: a change
// while they were made means none of them is what the file is.
void TransferEngine::Work::Lane::copyInKernel(Job& job, std::vector<Copy>& copies)
{
    qint64 size = job.source->size();
    for (Copy& copy : copies) {
        try {
            size = copyFileData(*job.source, *copy.target, [&](qint64 bytes) {
                copy.written += bytes;
                m_work.addBytes(bytes);
                // Throwing is the way out of the middle of a copy; the bytes are added first, so
                // the report includes them.
                if (m_work.stopping())
                    throw TransferStopped();
            });
        } catch (const CopyError& error) {
            settle(job, copy, Result::Failed, &error);
        } catch (const TransferStopped&) {
            // Copies already filled in this loop are stopped as well, since none has been placed
            // yet.
            settleAll(job, copies, Result::Stopped);
            return;
        }
    }
    try {
        job.source->checkUnchanged();
    } catch (const CopyError& error) {
        settleAll(job, copies, Result::Failed, &error);
        return;
    }
    finishAndPlace(job, copies, size);
}

void TransferEngine::Work::Lane::finishAndPlace(Job& job, std::vector<Copy>& copies, qint64 size)
{
    for (Copy& copy : copies) {
        if (!copy.target)
            continue;
        try {
            // A throw from finish() skips place(), so a copy that could not be finished is not
            // placed. When place() returns false without throwing, the outcome is Kept, not
            // Failed.
            copy.target->finish(*job.source, size);
            const bool placed = copy.target->place(job.asked.targets[copy.index].replace);
            settle(job, copy, placed ? Result::Copied : Result::Kept);
        } catch (const CopyError& error) {
            settle(job, copy, Result::Failed, &error);
        }
    }
}

// A copy that is not placed is dropped here, before its outcome is told.
void TransferEngine::Work::Lane::settle(Job& job, Copy& copy, Result result, const CopyError* error)
{
    copy.target.reset();
    m_work.report(job, copy.index, result, error, copy.written);
}

void TransferEngine::Work::Lane::settleAll(Job& job, std::vector<Copy>& copies, Result result,
                                           const CopyError* error)
{
    for (Copy& copy : copies) {
        // Copies that failed earlier keep the outcome they already reported.
        if (copy.target)
            settle(job, copy, result, error);
    }
}
