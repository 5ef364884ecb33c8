#pragma once

#include "copy_judge.h"
#include "engine_executor.h"
#include "live_disk_view.h"
#include "overwrite_choice.h"
#include "run_targets.h"

#include "core/preview_plan.h"

#include <functional>
#include <memory>
#include <thread>

class FileSystem;

/// One run of copies: each row judged in plan order as the disk stands at its turn, the
/// planned copies made by the engine meanwhile, every outcome recorded in `record`. Its calls
/// come from one thread, the run's own (a front end starts it with start()), but for stop()
/// and progress(), which any thread may call.
class CopyRun
{
public:
    struct Options
    {
        OverwriteChoice overwrite = OverwriteChoice::ReplaceEvery;
        /// Each copy is read back from its disk once flushed and compared with its source.
        bool verify = false;
        /// runPlan() measures the plan first, for the shares of progress().
        bool measure = true;
        TransferEngine::Limits limits = {};
    };
    using StepListener = EngineExecutor::StepListener;

    CopyRun(FileSystem& fileSystem, Options options, RunRecord& record, StepListener steps = {});
    /// Stops, and waits for the run's thread to end: copies under way are removed.
    ~CopyRun();

    /// Measures what `plan` has to copy, for progress().
    void measure(const PreviewPlan& plan);
    /// Judges row `index` of a plan; rows come in plan order.
    void judgeRow(const PreviewPlan::Row& row, qint64 index);
    /// Returns once every copy has its outcome and what the run wrote is on the disks (and,
    /// when verifying, read back).
    void finish();
    /// Every row of `plan` (measured first when asked), then the finish. A stopped run judges
    /// no more rows.
    void runPlan(const PreviewPlan& plan);
    /// runPlan() on a thread of its own; `finished` is called from that thread at the end.
    void start(std::shared_ptr<const PreviewPlan> plan, std::function<void()> finished);
    /// Waits for the thread start() began.
    void wait();

    /// Starts nothing new; copies under way are removed. Any thread.
    void stop() { m_executor.stop(); }
    bool stopped() const { return m_executor.stopped(); }
    /// The rows of the plan that runPlan() took up, the last of them cut short where a stop
    /// came while it was judged; read once the run is over.
    qint64 rowsTakenUp() const { return m_rowsTakenUp; }
    /// Any thread.
    RunProgress progress() const { return m_executor.progress(); }

private:
    FileSystem& m_fileSystem;
    const bool m_measure;
    LiveDiskView m_disk;
    RunTargets m_targets;
    EngineExecutor m_executor;
    CopyJudge m_judge;
    qint64 m_rowsTakenUp = 0;
    std::thread m_thread;
};
