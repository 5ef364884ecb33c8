#pragma once

#include "run_target.h"

#include "core/copy_reason.h"
#include "core/file_stamp.h"
#include "core/target_path.h"

#include <QString>

#include <optional>

// What the judge of a run decides, for the executors that carry it out and the front ends
// that tell of it. The judge names no statement, box or line end: each front end says a
// verdict in its own words.

/// A copy the judge plans: the engine makes it, a dry run notes that it would.
struct PlannedCopy
{
    /// Ids rise in the order the judge takes the copies, which is plan order.
    qint64 id;
    qint64 row;
    const QString& source;
    const FileStamp& sourceFile;
    const TargetPath& target;
    const RunTarget& key;
    /// What stands at the target is replaced; otherwise nothing may be.
    bool replace;
};

/// A link of a tree that the judge plans to make again at its target, as a link.
struct PlannedLink
{
    qint64 id;
    qint64 row;
    const QString& source;
    const TargetPath& target;
    /// Claimed for the link already, to be released when it is not made.
    const RunTarget& key;
    /// What stands at the target is replaced; otherwise nothing may be.
    bool replace;
};

/// A copy the judge decides without making one.
struct Decision
{
    enum class Kind : quint8 {
        /// An earlier row of the run copied the same file to this target: the copy is made.
        MadeEarlier,
        /// What stands at the target stays, as the overwrite option asks; `reason` says why
        /// where the option alone does not.
        Kept,
        /// Not copied, for `reason`.
        NotCopied,
    };
    /// What the decision stands for: one copy, a whole folder row (its destination folder
    /// cannot be had), or the copies of a folder that cannot be listed.
    enum class Scope : quint8 { Copy, FolderRow, Listing };

    Kind kind;
    Scope scope;
    qint64 id;
    qint64 row;
    /// The source file, or for a folder row or listing the source folder.
    const QString& source;
    /// The target, or for a folder row or listing the destination folder.
    const TargetPath& target;
    CopyReason reason;
    /// The source file's size, where the judge looked at it.
    std::optional<qint64> sourceSize;
};

/// A step of a folder row that failed; its copies' outcomes are decided apart.
enum class RunStep : quint8 {
    /// One attempt at making the destination folder.
    MakeFolder,
    /// The destination folder is not there once every attempt was made.
    NoFolder,
    /// Listing the sub-folders of the source folder.
    ListFolder,
    /// Listing the files of one of its sub-folders.
    ListSubFolder,
    /// Listing the source folder's own files.
    ListOwnFiles,
};

/// Which step of row `row` failed, at which folder, and what the system said of it ("" where
/// it said nothing).
struct StepFailure
{
    RunStep step;
    qint64 row;
    QString folder;
    QString error;
};
