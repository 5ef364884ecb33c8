#include "copy_run.h"

#include "core/background_thread.h"

CopyRun::CopyRun(FileSystem& fileSystem, Options options, RunRecord& record, StepListener steps)
    : m_fileSystem(fileSystem)
    , m_measure(options.measure)
    , m_disk(fileSystem)
    , m_targets(m_disk)
    , m_executor(fileSystem, m_targets, record, options.overwrite, options.limits, std::move(steps))
    , m_judge(m_disk, m_targets, m_executor, options.overwrite)
{
    if (options.verify)
        m_executor.verifyCopies();
}

CopyRun::~CopyRun()
{
    // Stopping first keeps the join from lasting for the rest of the plan.
    stop();
    wait();
}

void CopyRun::measure(const PreviewPlan& plan)
{
    m_executor.measure(m_fileSystem, plan);
}

void CopyRun::judgeRow(const PreviewPlan::Row& row, qint64 index)
{
    m_judge.judgeRow(row, index);
}

void CopyRun::finish()
{
    m_executor.finish();
}

void CopyRun::runPlan(const PreviewPlan& plan)
{
    if (m_measure)
        measure(plan);
    // Room for a claim per row, up to a few million: the room a hash table reserves takes
    // memory only once it is used.
    m_targets.claims.reserve(std::min<qint64>(plan.rowCount(), qint64(1) << 22));
    for (m_rowsTakenUp = 0; m_rowsTakenUp < plan.rowCount() && !stopped();)
        m_rowsTakenUp += m_judge.judgeRows(plan, m_rowsTakenUp);
    finish();
}

void CopyRun::start(std::shared_ptr<const PreviewPlan> plan, std::function<void()> finished)
{
    m_thread = std::thread([this, plan = std::move(plan), finished = std::move(finished)] {
        // The window's thread, or the terminal's, comes first.
        becomeBackgroundThread("copy-judge");
        runPlan(*plan);
        if (finished)
            finished();
    });
}

void CopyRun::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
