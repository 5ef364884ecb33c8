#include "row_refusals.h"

#include "same_file_stamps.h"

#include "core/copy_error.h"
#include "core/copy_files.h"
#include "core/path_helpers.h"

#include <cerrno>

bool isFolderRow(const PreviewPlan::Row& row, PathStyle style)
{
    return row.source.endsWith(style.separator) && row.target.name.isEmpty();
}

// An empty or relative entry would otherwise put the copy at the root or in whatever
// folder the program happens to run in.
QString destinationEntryProblem(const QString& destination, PathStyle style)
{
    const bool fullPath =
        style.separator == u'/'
            ? destination.startsWith(u'/')
            : destination.startsWith(QStringLiteral("\\\\")) ||
                  (destination.size() >= 3 && destination[0].isLetter() && destination[1] == u':' &&
                   destination[2] == u'\\');
    if (fullPath)
        return {};
    return destination.trimmed().isEmpty()
               ? QStringLiteral("the destination folder entry is empty")
               : QStringLiteral("the destination folder entry is not a full path");
}

QString whyNoCopySource(CopyOpening& fs, const QString& source)
{
    try {
        fs.openCopySource(source, std::nullopt);
    } catch (const CopyError& failure) {
        return failure.reason();
    }
    return CopyError(CopySide::Source, ENOENT).reason();
}

namespace {

QString destinationPathTooLong()
{
    return QStringLiteral("the destination path is too long");
}

} // namespace

QString whyNoRowFolder(bool parentIsFolder, int error)
{
    if (error == ENAMETOOLONG)
        return destinationPathTooLong();
    return parentIsFolder ? QStringLiteral("the destination folder could not be created")
                          : QStringLiteral("the destination's parent folder does not exist");
}

QString whySourceFolderUnlisted(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("the source folder does not exist");
    case ENOTDIR:
        return QStringLiteral("the source is not a folder");
    case EACCES:
    case EPERM:
        return QStringLiteral("the source folder cannot be read: access was denied");
    default:
        return CopyError(CopySide::Source, error).reason();
    }
}

QString whyNoTargetFolder(int error)
{
    switch (error) {
    case ENAMETOOLONG:
        return destinationPathTooLong();
    case EACCES:
    case EPERM:
        return CopyError(CopySide::Target, error).reason();
    default:
        return CopyError(CopySide::Target, ENOENT).reason();
    }
}

QString otherFileCopiedHere()
{
    return QStringLiteral("another file of this name was copied here in this run");
}

QString targetIsTheSource()
{
    return QStringLiteral("the target is the source file itself");
}

QString targetIsARowSource()
{
    return QStringLiteral("the target is one of the files being copied");
}

QString folderInTheWay()
{
    return CopyError(CopySide::Target, EISDIR).reason();
}

QString keptAsLikeSource()
{
    return QStringLiteral("same size and modification time as the source");
}

std::optional<QString> whyKeepStanding(OverwriteChoice overwrite, SameFileStamps& stamps,
                                       const QString& source, const FileStamp& sourceFile,
                                       const QString& target, const FileStamp& standing)
{
    switch (overwrite) {
    case OverwriteChoice::KeepEvery:
        return QString();
    case OverwriteChoice::ReplaceDiffering:
        if (stamps.alike(sourceFile, source, standing, target))
            return keptAsLikeSource();
        break;
    case OverwriteChoice::ReplaceEvery:
        break;
    }
    return std::nullopt;
}
