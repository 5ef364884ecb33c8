#pragma once

#include "overwrite_choice.h"
#include "run_progress.h"
#include "run_record.h"
#include "run_sizes.h"
#include "verdict_executor.h"

#include "engine/transfer_engine.h"

#include "core/refresh_interval.h"
#include "core/target_path.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class FileSystem;
class PreviewPlan;
struct RunTargets;

/// Carries out the verdicts of a run's judge: hands each planned copy to the copy engine,
/// records every outcome once, and keeps the disk as the judge reads it as the earlier rows
/// left it, by waiting for the copies on their way where the judge is about to look. Runs on
/// the judge's thread and waits there without an event loop; stop() and progress() may be
/// called from any thread.
class EngineExecutor final : public VerdictExecutor
{
public:
    /// Told of each failed step, on the judge's thread.
    using StepListener = std::function<void(const StepFailure& failure)>;

    /// `overwrite`: what the run does with a file standing at a target, one that another
    /// program puts there during the run included.
    EngineExecutor(FileSystem& fileSystem, RunTargets& targets, RunRecord& record,
                   OverwriteChoice overwrite, TransferEngine::Limits limits, StepListener steps);
    /// Stops the engine: copies under way are removed.
    ~EngineExecutor();

    /// Measures what the run of `plan` has to copy, for progress(); ends early once stopped.
    void measure(const FileSystem& fileSystem, const PreviewPlan& plan);
    /// Has every copy read back from its disk and compared with its source before it takes
    /// its name. Call before the first copy is planned.
    void verifyCopies();
    /// Returns once every copy has its outcome and what the run wrote is on the disks; copies
    /// whose disk reported an error at the flush are recorded damaged.
    void finish();
    /// Plans nothing more; copies under way are removed. Any thread.
    void stop();
    RunProgress progress() const;

    bool copiesUnderWay() const override { return !m_inFlight.records.isEmpty(); }
    void settleCopiesAt(const RunTarget& key) override;
    void settleCopiesInto(qint32 folder) override;
    void settleEveryCopy() override;
    bool stopped() const override { return m_stopped; }
    void planned(const PlannedCopy& copy) override;
    void decided(const Decision& decision) override;
    void stepFailed(const StepFailure& failure) override;
    void leftBelow(const QString& folder, qint64 files) override;
    /// Makes the link at once, on the judge's thread: a link holds no data to copy.
    void linkPlanned(const PlannedLink& link) override;
    void folderMade(const QString& folder, const FileStamp& source) override;

private:
    // The copies handed over that have no outcome yet, and where they go.
    struct InFlight
    {
        struct Copy
        {
            qint64 row;
            QString source;
            TargetPath target;
            RunTarget key;
            qint64 bytes;
        };
        QHash<qint64, Copy> records; // by id
        // By the run's number of the folder (RunTarget::sameFolder).
        std::vector<qint32> copiesInto;
    };
    // Copies gathered into jobs (one source read once for several), handed to the engine a
    // few jobs at a time.
    struct Handover
    {
        TransferJob pending;
        QList<TransferJob> ready;
        qsizetype readyCopies = 0;
    };
    // Wakes the judge's thread where it waits for the engine.
    class Waker
    {
    public:
        void wake();
        /// Returns when woken since the last return.
        void wait();

    private:
        std::mutex m_mutex;
        std::condition_variable m_woken;
        bool m_pending = false;
    };

    /// Hands the engine every copy gathered, and handOverReady() those of complete jobs; each
    /// waits for room in the engine first.
    void stampMadeFolders();
    void handOver();
    void handOverReady();
    void queuePending();
    void dropUnsent();
    void collectOutcomes();
    void settle(const TransferOutcome& outcome);
    void record(qint64 id, qint64 row, const QString& source, const TargetPath& target,
                std::optional<qint64> size, RunRecord::Result result, const CopyReason& reason = {},
                bool newCopy = false, std::optional<quint64> fullDisk = {});
    void recordWanting(const QList<TransferOutcome>& wanting);
    void countDone(const Decision& decision);
    void noteCurrentName();
    /// Waits until `done`; the engine wakes the wait once at most `wakeAtCopies` copies are
    /// in flight (never for -1, at each outcome for -2), and a front end that reads the
    /// progress once a screen refresh.
    void waitUntil(const std::function<bool()>& done, int wakeAtCopies = 0);

    FileSystem& m_fileSystem;
    RunTargets& m_targets;
    RunRecord& m_record;
    // The folders made for trees, in the order made, with their sources' stamps.
    QList<std::pair<QString, FileStamp>> m_madeFolders;
    const OverwriteChoice m_overwrite;
    StepListener m_steps;
    mutable Waker m_waker;
    std::unique_ptr<TransferEngine> m_engine;
    InFlight m_inFlight;
    Handover m_handover;
    std::atomic<bool> m_stopped{false};

    // What progress() reads from other threads.
    RunSizes m_sizes;
    std::atomic<qint64> m_workTotal{0};
    std::atomic<qint64> m_bytesTotal{0};
    std::atomic<qint64> m_workDone{0};
    std::atomic<qint64> m_bytesDone{0};
    std::atomic<bool> m_flushing{false};
    // 2 when each copy is read back as well as written.
    qint64 m_bytesPerByte = 1;
    QElapsedTimer m_started;
    mutable std::mutex m_nameMutex;
    QString m_currentName;
    // When the name was last noted, in milliseconds since the start.
    std::atomic<qint64> m_namedAt{-kEventIntervalMs};
};
