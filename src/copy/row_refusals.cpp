#include "row_refusals.h"

#include "same_file_stamps.h"

#include "core/copy_error.h"
#include "core/copy_files.h"
#include "core/path_helpers.h"

#include <cerrno>

bool isTreeRow(const PreviewPlan::Row& row, PathStyle style)
{
    return isTreeSource(row.source, style);
}

bool isFolderRow(const PreviewPlan::Row& row, PathStyle style)
{
    return row.source.endsWith(style.separator) && row.target.name.isEmpty();
}

// An empty or relative entry would otherwise put the copy at the root or in whatever
// folder the program happens to run in.
CopyReason destinationEntryProblem(const QString& destination, PathStyle style)
{
    const bool fullPath =
        style.separator == u'/'
            ? destination.startsWith(u'/')
            : destination.startsWith(QStringLiteral("\\\\")) ||
                  (destination.size() >= 3 && destination[0].isLetter() && destination[1] == u':' &&
                   destination[2] == u'\\');
    if (fullPath)
        return {};
    if (destination.trimmed().isEmpty())
        return {ReasonCode::DestinationEntryEmpty, QStringLiteral("the destination folder entry is empty")};
    return {ReasonCode::DestinationEntryNotFullPath,
            QStringLiteral("the destination folder entry is not a full path")};
}

CopyReason whyNoCopySource(CopyOpening& fs, const QString& source)
{
    try {
        fs.openCopySource(source, std::nullopt);
    } catch (const CopyError& failure) {
        return failure.why();
    }
    return CopyError(CopySide::Source, ENOENT).why();
}

namespace {

CopyReason destinationPathTooLong()
{
    return {ReasonCode::DestinationPathTooLong, QStringLiteral("the destination path is too long")};
}

} // namespace

CopyReason whyNoRowFolder(bool parentIsFolder, int error)
{
    if (error == ENAMETOOLONG)
        return destinationPathTooLong();
    if (parentIsFolder)
        return {ReasonCode::DestinationFolderNotCreated,
                QStringLiteral("the destination folder could not be created")};
    return {ReasonCode::DestinationParentMissing,
            QStringLiteral("the destination's parent folder does not exist")};
}

CopyReason whySourceFolderUnlisted(int error)
{
    switch (error) {
    case ENOENT:
        return {ReasonCode::SourceFolderMissing, QStringLiteral("the source folder does not exist")};
    case ENOTDIR:
        return {ReasonCode::SourceNotAFolder, QStringLiteral("the source is not a folder")};
    case EACCES:
    case EPERM:
        return {ReasonCode::SourceFolderAccessDenied,
                QStringLiteral("the source folder cannot be read: access was denied")};
    default:
        return CopyError(CopySide::Source, error).why();
    }
}

CopyReason whyNoTargetFolder(int error)
{
    switch (error) {
    case ENAMETOOLONG:
        return destinationPathTooLong();
    case EACCES:
    case EPERM:
        return CopyError(CopySide::Target, error).why();
    default:
        return CopyError(CopySide::Target, ENOENT).why();
    }
}

CopyReason otherFileCopiedHere()
{
    return {ReasonCode::OtherFileCopiedHere,
            QStringLiteral("another file of this name was copied here in this run")};
}

CopyReason targetIsTheSource()
{
    return {ReasonCode::TargetIsSource, QStringLiteral("the target is the source file itself")};
}

CopyReason targetIsARowSource()
{
    return {ReasonCode::TargetIsRowSource, QStringLiteral("the target is one of the files being copied")};
}

CopyReason folderInTheWay()
{
    return CopyError(CopySide::Target, EISDIR).why();
}

CopyReason keptAsLikeSource()
{
    return {ReasonCode::SameSizeAndTime, QStringLiteral("same size and modification time as the source")};
}

std::optional<CopyReason> whyKeepStanding(OverwriteChoice overwrite, SameFileStamps& stamps,
                                       const QString& source, const FileStamp& sourceFile,
                                       const QString& target, const FileStamp& standing)
{
    switch (overwrite) {
    case OverwriteChoice::KeepEvery:
        return CopyReason();
    case OverwriteChoice::ReplaceDiffering:
        if (stamps.alike(sourceFile, source, standing, target))
            return keptAsLikeSource();
        break;
    case OverwriteChoice::ReplaceEvery:
        break;
    }
    return std::nullopt;
}
