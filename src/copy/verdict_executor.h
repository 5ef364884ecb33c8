#pragma once

#include "run_record.h"
#include "verdict.h"

#include "core/file_identity.h"

/// Carries out what the judge of a run decides, and keeps the disk as the judge reads it as
/// the earlier rows left it: the engine's executor makes the copies and waits for those the
/// judge is about to look at; the dry run's notes what it would have made. Called on the
/// judge's thread.
class VerdictExecutor
{
public:
    /// True while any planned copy may still change the disk.
    virtual bool copiesUnderWay() const = 0;
    /// Returns once the copies planned to `key` have their outcomes, before the judge reads
    /// what stands there.
    virtual void settleCopiesAt(const RunTarget& key) = 0;
    /// Returns once the copies planned into the folder the run numbers `folder` (as
    /// RunTarget::sameFolder) have their outcomes, before the judge lists it.
    virtual void settleCopiesInto(qint32 folder) = 0;
    /// Returns once every copy planned so far has its outcome.
    virtual void settleEveryCopy() = 0;
    /// True once the run is stopped: the judge plans nothing more.
    virtual bool stopped() const = 0;

    /// A copy to make; its target is claimed already, and is to be released when the copy
    /// is not made.
    virtual void planned(const PlannedCopy& copy) = 0;
    virtual void decided(const Decision& decision) = 0;
    virtual void stepFailed(const StepFailure& failure) = 0;
    /// The folder rows of `folder` leave out `files` files below the level they copy.
    virtual void leftBelow(const QString& folder, qint64 files) = 0;
    /// Makes the link, or notes that it would, and records its outcome.
    virtual void linkPlanned(const PlannedLink& link) = 0;
    /// The run made `folder` for a tree: it takes `source`'s permissions and time once every
    /// copy into it is made (a folder's time moves with each entry made in it).
    virtual void folderMade(const QString& folder, const FileStamp& source) = 0;

protected:
    ~VerdictExecutor() = default;
};

/// What a decision is recorded as: a copy an earlier row made counts as `made`, copied or,
/// in a dry run, planned.
inline RunRecord::Result recordedAs(Decision::Kind kind, RunRecord::Result made)
{
    switch (kind) {
    case Decision::Kind::MadeEarlier:
        return made;
    case Decision::Kind::Kept:
        return RunRecord::Result::Kept;
    case Decision::Kind::NotCopied:
        break;
    }
    return RunRecord::Result::NotCopied;
}
