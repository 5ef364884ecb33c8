/*
 * Takes one plan row from the check of its destination entry to a file step or a folder copy. A
 * row with a bad entry is recorded and left before anything is written. A folder row first gets
 * its destination folder, and its files are copied only once that folder is seen to exist. Rows
 * given up here are still counted done, so that progress moves past them.
 */
#include "copy_row.h"

#include "copy_file_step.h"
#include "copy_session.h"
#include "folder_copy.h"
#include "row_refusals.h"

#include "core/dialogs.h"
#include "core/file_system.h"
#include "core/path_helpers.h"
#include "core/statement_runner.h"

namespace {

constexpr FileStepLines kFileRowLines{170, 160, 174};
constexpr int kFolderAttempts = 10;

// The window reports every failed attempt, as the run it follows does; a front end that
// lists each copy's reason anyway makes its attempts quietly.
void makeFolder(CopySession& session, StatementRunner& run, const QString& folder)
{
    FileSystem& fs = session.fileSystem();
    // The folder is looked for before each attempt, so one that already exists costs none, and a
    // success on the third try ends the loop with `attempts` at 3.
    for (int attempts = 0; attempts < kFolderAttempts && !IsFolder(fs, folder); ++attempts) {
        if (session.boxesForFolderRows()) {
            run(150, [&] { session.createFolder(folder); });
            continue;
        }
        // A failure can be dropped here because copyFolderRow looks for the folder itself
        // afterwards and records why it is absent.
        try {
            session.createFolder(folder);
        } catch (const std::exception&) {
        }
    }
}

void copyFolderRow(CopySession& session, StatementRunner& run, const PreviewPlan::Row& row,
                   OverwriteChoice overwrite)
{
    FileSystem& fs = session.fileSystem();
    QString sourceFolder;
    QString destinationFolder;
    run(142, [&] { sourceFolder = withoutLastSeparator(row.source); });
    run(144, [&] { destinationFolder = withoutLastSeparator(row.target.path()); });
    makeFolder(session, run, destinationFolder);
    if (IsFolder(fs, destinationFolder)) {
        run(156,
            [&] { CopyFilesInFolderFSO(session, sourceFolder, destinationFolder, overwrite); });
        return;
    }
    session.notCopied(row.source, row.target.path(), whyNoRowFolder(fs, destinationFolder));
    session.countFolderDone(sourceFolder);
    // The failure is recorded and counted by now for either kind of front end; only the box
    // depends on this setting.
    if (!session.boxesForFolderRows())
        return;
    run(158, [&] {
        session.dialogs().message(QStringLiteral("Destination folder does not exist.\r\n") +
                                      destinationFolder,
                                  QString(), Dialogs::Icon::None, Dialogs::Buttons::Ok);
    });
}

} // namespace

void CopyPlanRow(CopySession& session, StatementRunner& run, const PreviewPlan::Row& row,
                 OverwriteChoice overwrite)
{
    const bool folderRow = isFolderRow(row);
    if (const QString problem = destinationEntryProblem(row.destination); !problem.isEmpty()) {
        session.notCopied(row.source, row.target.path(), problem);
        if (folderRow)
            session.countFolderDone(withoutLastSeparator(row.source));
        else
            session.countDone(row.source);
        return;
    }
    if (folderRow)
        copyFolderRow(session, run, row, overwrite);
    else
        CopyFileStep(session, run, row.source, row.target, overwrite, kFileRowLines);
}
