#pragma once

#include <QString>

/// The kind of a reason a copy was not made, was kept or may be damaged: what a program that
/// reads a run's outcomes goes by, the same from one release to the next whatever the words.
enum class ReasonCode : quint8 {
    None,
    // The row.
    DestinationEntryEmpty,
    DestinationEntryNotFullPath,
    // The source.
    SourceMissing,
    SourceAccessDenied,
    SourceReadError,
    SourcePathTooLong,
    SourceLinkLoop,
    SourceNameInvalid,
    SourceUnreadable,
    SourceIsPipe,
    SourceIsDevice,
    SourceIsSocket,
    SourceIsFolder,
    SourceChanged,
    SourceEndedEarly,
    SourceFolderMissing,
    SourceNotAFolder,
    SourceFolderAccessDenied,
    // The destination.
    DestinationPathTooLong,
    DestinationFolderNotCreated,
    DestinationParentMissing,
    DestinationFolderMissing,
    DestinationNotAFolder,
    DestinationAccessDenied,
    DestinationReadOnly,
    DestinationWriteError,
    DestinationFolderRemoved,
    DiskFull,
    DiskFullNotTried,
    FileTooLarge,
    TargetNameTooLong,
    TargetNameInvalid,
    TargetInUse,
    TargetLocked,
    FolderInTheWay,
    WriteFailed,
    // The run.
    OtherFileCopiedHere,
    TargetIsSource,
    TargetIsRowSource,
    ReplacedDuringRun,
    FolderIntoItself,
    FolderSeenAbove,
    Stopped,
    CopyDiffers,
    FlushFailed,
    // A file kept.
    SameSizeAndTime,
};

/// The code's name in snake_case, as the JSON document gives it; "" for None.
const char* reasonCodeName(ReasonCode code);

/// A reason as the run gives it: its kind, and its words for a person.
struct CopyReason
{
    ReasonCode code = ReasonCode::None;
    QString text;
};
