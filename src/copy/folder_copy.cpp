/*
 * Copies a folder row: the files of each sub-folder first, then the folder's own, all into one
 * destination. CopyFilesInFolderFSO lists each folder through listed(), which waits for earlier
 * copies into it, and passes the names to copyFiles(), which runs CopyFileStep for each. Before
 * the first copy it collects the names that are themselves sources of the row, so that no step
 * replaces one before its turn. The session carries what the steps share: the file system, the
 * failures and the copies under way.
 */
#include "folder_copy.h"

#include "copy_file_step.h"
#include "copy_session.h"
#include "files_below.h"
#include "row_refusals.h"

#include "core/error_report.h"
#include "core/file_system.h"
#include "core/path_helpers.h"
#include "core/statement_runner.h"

#include <QSet>

#include <system_error>

namespace {

constexpr FileStepLines kSubFolderFileLines{112, 114, 126};
constexpr FileStepLines kOwnFileLines{134, 136, 148};

// A listing that fails is both reported (by the caller's runner) and recorded.
QStringList listed(CopySession& session, const QString& folder, const QString& destination,
                   QStringList (FolderReading::*list)(const QString&) const)
{
    // Earlier rows' copies into this folder are there by its turn, as in a run of one row
    // after another.
    session.waitForCopiesIntoFolder(folder);
    try {
        return (session.fileSystem().*list)(folder);
    } catch (const std::system_error& failure) {
        // Recorded here because the folder and destination are known here; the rethrow then skips
        // the caller's assignment, so its list of names stays empty.
        session.notCopied(folder, destination, whySourceFolderUnlisted(failure.code().value()));
        throw;
    }
}

// When the destination is the source folder itself or one of its sub-folders, the files
// there are what this row copies; none of them may be replaced before its own turn.
QSet<QString> namesCopiedInPlace(FileSystem& fs, const QString& sourceFolder,
                                 const QStringList& subFolders, const QString& destination)
{
    // Without this return, a sub-folder whose identity is missing too would compare equal to the
    // missing destination, and its names would be taken for files copied in place.
    const auto destinationFolder = fs.identity(destination, true);
    if (!destinationFolder)
        return {};
    QStringList folders{sourceFolder};
    for (const QString& subFolder : subFolders)
        folders.append(joinPath(sourceFolder, subFolder));
    for (const QString& folder : folders) {
        // Identities are compared instead of paths, so a destination spelled differently or
        // reached through a link is still recognised as one of the row's folders.
        if (fs.identity(folder, true) != destinationFolder)
            continue;
        try {
            const QStringList names = fs.filesIn(folder);
            return QSet<QString>(names.cbegin(), names.cend());
        } catch (const std::system_error&) {
            return {};
        }
    }
    return {};
}

void copyFiles(CopySession& session, StatementRunner& run, const QString& folder,
               const QStringList& names, const QString& destination, OverwriteChoice overwrite,
               const FileStepLines& lines, int pathLine, const QSet<QString>& inPlace)
{
    // The name alone is enough to compare, since each target of the row lies directly in the one
    // destination folder that `inPlace` was read from.
    const auto isRowSource = [&](const TargetPath& target) { return inPlace.contains(target.name); };
    for (const QString& name : names) {
        QString source;
        TargetPath target;
        run(pathLine, [&] { source = joinPath(folder, name); });
        // The two path steps run under `pathLine` and `pathLine + 2`: 108 and 110 for sub-folder
        // files, 130 and 132 for the folder's own, just before the first number of the matching
        // FileStepLines.
        run(pathLine + 2, [&] { target = targetIn(destination, FileNameFromPath(source)); });
        CopyFileStep(session, run, source, target, overwrite, lines, isRowSource);
        session.keepWindowAlive();
    }
}

} // namespace

void CopyFilesInFolderFSO(CopySession& session, const QString& sourceFolder,
                          const QString& destinationFolder, OverwriteChoice overwrite)
{
    StatementRunner run(session.dialogs(),
                        errorContext(QStringLiteral("Main.CopyFilesInFolderFSO")));
    QStringList subFolders;
    // A failure here ends the row before anything is copied, the folder's own files included; the
    // later listings give up just their own folder.
    if (!run(102, [&] {
            subFolders = listed(session, sourceFolder, destinationFolder, &FolderReading::subFolders);
        }))
        return;
    // Has to come before namesCopiedInPlace, which may list the destination: a file still on its
    // way there from an earlier row would be missing from the set.
    session.waitForCopiesIntoFolder(destinationFolder);
    const QSet<QString> inPlace =
        namesCopiedInPlace(session.fileSystem(), sourceFolder, subFolders, destinationFolder);
    for (const QString& subFolder : subFolders) {
        const QString folder = joinPath(sourceFolder, subFolder);
        QStringList names;
        // On failure `names` stays empty, copyFiles has nothing to do and the loop goes on with
        // the next sub-folder.
        run(106, [&] { names = listed(session, folder, destinationFolder, &FolderReading::filesIn); });
        copyFiles(session, run, folder, names, destinationFolder, overwrite, kSubFolderFileLines,
                  108, inPlace);
    }
    QStringList names;
    run(128,
        [&] { names = listed(session, sourceFolder, destinationFolder, &FolderReading::filesIn); });
    copyFiles(session, run, sourceFolder, names, destinationFolder, overwrite, kOwnFileLines, 130,
              inPlace);
    // The count walks the tree below the folder, so it is not repeated when the failures already
    // hold a figure for this folder.
    if (!session.failures().knowsLeftBelow(sourceFolder)) {
        session.failures().addLeftBelow(
            sourceFolder,
            countFilesBelow(session.fileSystem(), sourceFolder, subFolders, [&] { session.keepWindowAlive(); }));
    }
}
