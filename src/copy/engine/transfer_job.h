#pragma once

#include "core/copy_reason.h"
#include "core/file_stamp.h"

#include <QList>
#include <QString>

#include <optional>

/// One source file and the copies to make of it; the source is read once for all of them.
struct TransferJob
{
    struct Target
    {
        /// The destination folder.
        QString folder;
        /// The copy's name in that folder.
        QString name;
        /// Whatever stands at the name is replaced; otherwise nothing is.
        bool replace = false;
        /// The caller's own number for this copy's outcome.
        qint64 id = 0;
    };
    QString source;
    QList<Target> targets;
    /// What the look that decided the copies found at the source, where there was one.
    std::optional<FileStamp> judged;
};

/// What is said of a copy whose disk reported an error when the run's writes were flushed.
inline const QString kDamagedReason =
    QStringLiteral("written, but the disk reported an error when it was flushed: the copy may be damaged");

/// What became of one copy.
struct TransferOutcome
{
    enum class Result {
        Copied,   ///< complete, under its name
        Kept,     ///< the same content turned up at the name meanwhile, and was left alone
        Preempted, ///< something else turned up at the name meanwhile, and was left alone
        Failed,   ///< not made, for `reason`
        DiskFull, ///< not tried: an earlier copy found the destination's disk full
        Stopped,  ///< not made: the run was stopped
        Damaged,  ///< made, then found wanting once flushed; it stands under its name
    };
    qint64 id = 0;
    Result result = Result::Failed;
    QString reason;
    /// The kind of `reason`.
    ReasonCode reasonCode = ReasonCode::None;
};
