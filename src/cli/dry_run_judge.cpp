/*
 * Walks a plan against the disk as it stands and gives a verdict for each copy. Since nothing is
 * written, the effects of earlier rows are remembered instead: m_claims holds the targets already
 * given a source, m_madeFolders the folders that would be there by then. Rows must therefore be
 * taken in plan order. Folder rows end in the same file check as file rows, and verdicts leave
 * through tell(), which adds the current row.
 */
#include "dry_run_judge.h"

#include "copy/files_below.h"
#include "copy/row_refusals.h"
#include "core/copy_error.h"
#include "core/file_system.h"
#include "core/path_helpers.h"

#include <system_error>
#include <utility>

DryRunJudge::DryRunJudge(FileSystem& fs, OverwriteChoice overwrite,
                         std::function<void(const Outcome&)> each)
    : m_fs(fs), m_overwrite(overwrite), m_each(std::move(each)), m_looks(fs), m_stamps(fs)
{
}

void DryRunJudge::judge(const PreviewPlan& plan)
{
    // The counter is a member because tell() reads the row from it, however deep the call.
    for (m_row = 0; m_row < plan.rowCount(); ++m_row) {
        const PreviewPlan::Row row = plan.row(m_row);
        if (const QString problem = destinationEntryProblem(row.destination); !problem.isEmpty())
            tell(row.source, row.target.path(), Verdict::Refused, problem);
        else if (isFolderRow(row))
            judgeFolderRow(row);
        else
            judgeFile(row.source, row.target);
    }
}

// The run makes the destination folder when its parent is there, then copies the files of
// each sub-folder and the folder's own.
void DryRunJudge::judgeFolderRow(const PreviewPlan::Row& row)
{
    const QString sourceFolder = withoutLastSeparator(row.source);
    const QString destinationFolder = withoutLastSeparator(row.target.path());
    if (!folderWillExist(destinationFolder)) {
        // Either something other than a folder stands there, or the parent will be missing too.
        // Only one level is made, so the whole row gets a single refusal.
        if (PathExists(m_fs, destinationFolder) || !folderWillExist(parentFolder(destinationFolder)))
            return tell(row.source, row.target.path(), Verdict::Refused,
                        whyNoRowFolder(m_fs, destinationFolder));
        m_madeFolders.insert(destinationFolder);
    }
    const std::optional<QStringList> subFolders =
        listed(sourceFolder, destinationFolder, &FolderReading::subFolders);
    if (!subFolders)
        return;
    // The order decides who wins a name: /s/x/a.txt and /s/a.txt both go to /d/a.txt, so the
    // sub-folder's file claims it and a different file in /s itself is refused.
    for (const QString& subFolder : *subFolders)
        judgeFolderFiles(joinPath(sourceFolder, subFolder), destinationFolder);
    judgeFolderFiles(sourceFolder, destinationFolder);
    // A source folder used by several rows is counted once.
    if (!m_leftBelow.contains(sourceFolder))
        m_leftBelow.insert(sourceFolder, countFilesBelow(m_fs, sourceFolder, *subFolders, [] {}));
}

void DryRunJudge::judgeFolderFiles(const QString& folder, const QString& destinationFolder)
{
    const std::optional<QStringList> names =
        listed(folder, destinationFolder, &FolderReading::filesIn);
    if (!names)
        return;
    for (const QString& name : *names) {
        const QString source = joinPath(folder, name);
        judgeFile(source, targetIn(destinationFolder, FileNameFromPath(source)));
    }
}

// A folder the run cannot list is refused for the row, with the run's reason.
std::optional<QStringList> DryRunJudge::listed(const QString& folder, const QString& destinationFolder,
                                               QStringList (FolderReading::*list)(const QString&) const)
{
    try {
        return (m_fs.*list)(folder);
    } catch (const std::system_error& failure) {
        tell(folder, destinationFolder, Verdict::Refused,
             whySourceFolderUnlisted(failure.code().value()));
    }
    return std::nullopt;
}

// The steps of the run's file step, in its order.
void DryRunJudge::judgeFile(const QString& source, const TargetPath& to)
{
    const QString target = to.path();
    const std::optional<FileStamp> sourceFile = m_fs.stamp(source, true);
    if (!sourceFile)
        return tell(source, target, Verdict::Refused, whyNoSource(m_fs, source));
    const RunTarget at = m_looks.targetOf(to, source);
    // Looked up before the disk, which does not show the copies planned so far. The same file
    // again is planned again; a different one is refused.
    if (const std::optional<FileIdentity> earlier = m_claims.sourceAt(at)) {
        if (*earlier == sourceFile->identity)
            return tell(source, target, Verdict::Planned);
        return tell(source, target, Verdict::Refused, otherFileCopiedHere());
    }
    const std::optional<FileStamp> standing = m_fs.stamp(target, false);
    if (standing) {
        // Comes before the same-file check, so a reason to keep the target wins over that refusal.
        if (const std::optional<QString> why =
                whyKeepStanding(m_overwrite, m_stamps, source, *sourceFile, target, *standing))
            return tell(source, target, Verdict::Kept, *why);
    }
    if (standing && standing->identity == sourceFile->identity)
        return tell(source, target, Verdict::Refused, targetIsTheSource());
    if (!folderWillExist(to.folder()))
        return tell(source, target, Verdict::Refused, whyNoTargetFolder());
    try {
        // Opened only to learn whether it can be; the result is dropped.
        m_fs.openCopySource(source);
    } catch (const CopyError& failure) {
        return tell(source, target, Verdict::Refused, failure.reason());
    }
    // Claimed only after the checks above have passed, so a refused or kept copy leaves the target
    // open to a later source. The last argument numbers the claims 0, 1, 2 and so on.
    m_claims.claim(at, sourceFile->identity, source, m_claimsMade++);
    tell(source, target, Verdict::Planned);
}

bool DryRunJudge::folderWillExist(const QString& folder) const
{
    return m_madeFolders.contains(folder) || IsFolder(m_fs, folder);
}

void DryRunJudge::tell(const QString& source, const QString& target, Verdict verdict,
                       const QString& reason)
{
    m_each({m_row, source, target, verdict, reason});
}
