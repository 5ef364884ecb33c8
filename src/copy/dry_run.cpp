#include "dry_run.h"

#include "copy_judge.h"
#include "dry_disk_view.h"
#include "run_record.h"
#include "run_targets.h"
#include "verdict_executor.h"

#include "core/file_system.h"
#include "core/preview_plan.h"

namespace {

using Result = RunRecord::Result;

// Takes the judge's verdicts as the engine would, without writing: a planned copy is checked
// against what the run would meet making it, then noted in the overlay.
class DryExecutor final : public VerdictExecutor
{
public:
    DryExecutor(FileSystem& fileSystem, DryDiskView& disk, RunTargets& targets, RunRecord& record)
        : m_fs(fileSystem), m_disk(disk), m_targets(targets), m_record(record)
    {}

    bool copiesUnderWay() const override { return false; }
    void settleCopiesAt(const RunTarget&) override {}
    void settleCopiesInto(qint32) override {}
    void settleEveryCopy() override {}
    bool stopped() const override { return false; }
    void stepFailed(const StepFailure&) override {}
    void leftBelow(const QString& folder, qint64 files) override
    {
        m_record.addLeftBelow(folder, files);
    }

    void planned(const PlannedCopy& copy) override
    {
        const QString& folder = m_targets.looks.folderPathOf(copy.key);
        if (const std::optional<CopyError> refusal = foresee(copy, folder)) {
            m_targets.claims.release(copy.key);
            return record(copy.id, copy.row, copy.source, copy.target, copy.sourceFile.size,
                          Result::NotCopied, refusal->why());
        }
        m_disk.addCopy(folder, copy.target.name, copy.sourceFile);
        record(copy.id, copy.row, copy.source, copy.target, copy.sourceFile.size, Result::Planned,
               {}, copy.replace);
    }

    void decided(const Decision& decision) override
    {
        record(decision.id, decision.row, decision.source, decision.target, decision.sourceSize,
               recordedAs(decision.kind, Result::Planned), decision.reason);
    }

    // A link stands in the overlay as a file does: later rows meet something there.
    void linkPlanned(const PlannedLink& link) override
    {
        const QString folder = link.target.folder();
        if (const std::optional<CopyError> refusal = m_disk.isMadeFolder(folder)
                                                         ? std::nullopt
                                                         : m_fs.foreseeCopy(folder, link.target.name, link.replace)) {
            m_targets.claims.release(link.key);
            return record(link.id, link.row, link.source, link.target, {}, Result::NotCopied, refusal->why());
        }
        m_disk.addCopy(folder, link.target.name, m_disk.stamp(link.source, false).value_or(FileStamp{}));
        record(link.id, link.row, link.source, link.target, {}, Result::Planned, {}, link.replace);
    }

    void folderMade(const QString&, const FileStamp&) override {}

private:
    // What the engine would meet: the source opened, the folder written into, the target
    // replaced. A source or folder the dry run itself made is there by then.
    std::optional<CopyError> foresee(const PlannedCopy& copy, const QString& folder)
    {
        if (!m_disk.isMade(copy.source) && copy.source != m_sourceOpened) {
            try {
                m_fs.openCopySource(copy.source, std::nullopt);
            } catch (const CopyError& refusal) {
                return refusal;
            }
            m_sourceOpened = copy.source;
        }
        if (m_disk.isMadeFolder(folder))
            return std::nullopt;
        return m_fs.foreseeCopy(folder, copy.target.name, copy.replace);
    }

    void record(qint64 id, qint64 row, const QString& source, const TargetPath& target,
                std::optional<qint64> size, Result result, const CopyReason& reason = {},
                bool replaces = false)
    {
        if (result != Result::NotCopied && !m_record.wantsEvery())
            return m_record.tally(result);
        m_record.add(id, {row, source, target.path(), result, reason.text, reason.code, {}, size,
                          replaces});
    }

    FileSystem& m_fs;
    DryDiskView& m_disk;
    RunTargets& m_targets;
    RunRecord& m_record;
    // The rows of one source come one after another: it is opened once for them.
    QString m_sourceOpened;
};

} // namespace

void runDry(FileSystem& fileSystem, const PreviewPlan& plan, OverwriteChoice overwrite,
            RunRecord& record)
{
    DryDiskView disk(fileSystem);
    RunTargets targets(disk);
    DryExecutor executor(fileSystem, disk, targets, record);
    CopyJudge judge(disk, targets, executor, overwrite);
    for (qint64 i = 0; i < plan.rowCount();)
        i += judge.judgeRows(plan, i);
}
