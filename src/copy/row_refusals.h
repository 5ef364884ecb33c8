#pragma once

#include "overwrite_choice.h"

#include "core/copy_reason.h"
#include "core/path_style.h"
#include "core/preview_plan.h"

#include <QString>

#include <optional>

class CopyOpening;
class SameFileStamps;
struct FileStamp;

// Why the run refuses a copy before making it, or keeps what stands at its target, each with
// its code. The run and its dry run both say it in these words, so that a dry run predicts
// the run.

/// True for a folder row: source and target both end with a separator.
bool isFolderRow(const PreviewPlan::Row& row, PathStyle style = PathStyle::native());
/// True for a tree row: its source is a tree's (isTreeSource()).
bool isTreeRow(const PreviewPlan::Row& row, PathStyle style = PathStyle::native());
/// Why a row with this destination entry touches nothing: it is empty or not a full path;
/// no reason (ReasonCode::None) when it is a full path.
CopyReason destinationEntryProblem(const QString& destination, PathStyle style = PathStyle::native());
/// Why nothing could be found at `source`, as opening it says.
CopyReason whyNoCopySource(CopyOpening& fs, const QString& source);
/// Why a folder row's destination folder is not there once the run tried to make it, by
/// whether its parent folder is there and the error its last attempt met.
CopyReason whyNoRowFolder(bool parentIsFolder, int error);
/// Why a source folder could not be listed, from the listing's error number.
CopyReason whySourceFolderUnlisted(int error);
/// Why a file is not copied into a folder that is not there, by the error looking at it met.
CopyReason whyNoTargetFolder(int error);

/// Another file of the target's name was copied there earlier in the run.
CopyReason otherFileCopiedHere();
/// The target is the source file itself.
CopyReason targetIsTheSource();
/// The target is a file the same folder row copies.
CopyReason targetIsARowSource();
/// A folder stands at the target's name.
CopyReason folderInTheWay();

/// Why the file `standing` at `target` is kept under `overwrite`: no reason when every
/// existing target is kept, keptAsLikeSource() when it looks like a copy of `sourceFile` at
/// `source` and only those that differ are replaced; std::nullopt when it is to be replaced.
std::optional<CopyReason> whyKeepStanding(OverwriteChoice overwrite, SameFileStamps& stamps,
                                       const QString& source, const FileStamp& sourceFile,
                                       const QString& target, const FileStamp& standing);
/// Why an existing target is kept when only targets that differ are replaced.
CopyReason keptAsLikeSource();
