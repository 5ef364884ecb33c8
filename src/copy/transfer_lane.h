#pragma once

#include "transfer_work.h"

/// A thread that makes the copies of its share of the folders, one task after another, in
/// the order the jobs came.
class TransferEngine::Work::Lane
{
public:
    explicit Lane(Work& work);
    /// Returns once every task given is done (as stopped, when the run stops).
    ~Lane();
    Lane(const Lane&) = delete;
    Lane& operator=(const Lane&) = delete;

    void add(LaneTask task);

private:
    struct Copy
    {
        int index;
        std::unique_ptr<CopyTarget> target; // null once it has its outcome
        qint64 written = 0;
    };

    void run();
    void carryOut(const LaneTask& task);
    std::vector<Copy> createTargets(const LaneTask& task);
    void copyFromMemory(Job& job, std::vector<Copy>& copies);
    void giveBackFrom(Job& job, size_t next);
    void copyInKernel(Job& job, std::vector<Copy>& copies);
    void finishAndPlace(Job& job, std::vector<Copy>& copies, qint64 size);
    void settle(Job& job, Copy& copy, TransferOutcome::Result result, const CopyError* error = nullptr);
    void settleAll(Job& job, std::vector<Copy>& copies, TransferOutcome::Result result,
                   const CopyError* error = nullptr);

    Work& m_work;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<LaneTask> m_tasks;
    bool m_closing = false;
    std::thread m_thread;
};
