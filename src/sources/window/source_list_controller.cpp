#include "source_list_controller.h"

#include "lists/chosen_files.h"
#include "lists/window/entry_filters.h"
#include "lists/window/list_drops.h"

#include "core/path_helpers.h"
#include "core/dialogs.h"
#include "core/error_report.h"
#include "core/file_system.h"
#include "core/settings.h"
#include "core/statement_runner.h"
#include "folders/file_listing.h"
#include "folders/folder_picker.h"
#include "folders/subfolder_walk.h"
#include "widgets/command_context.h"
#include "widgets/list_view.h"

#include <QDropEvent>

namespace {

const QString kMaskPrompt =
    QStringLiteral("Enter file extension to load:\r\r"
                   "(* for all files, txt for all txt files, doc for all doc "
                   "files, etc.)");

void ShowTooManyFilesMessage(Dialogs& dialogs)
{
    dialogs.message(QStringLiteral("You've selected too many files to add.\r\r"
                                   "Please try adding via the \"Add All\" button."),
                    QString(), Dialogs::Icon::None, Dialogs::Buttons::Ok);
}

} // namespace

SourceListController::SourceListController(CommandContext& context, ListView& sources)
    : m_context(context)
    , m_sources(sources)
    , m_commands(context, sources)
{}

void SourceListController::addFiles()
{
    Dialogs& dialogs = m_context.services.dialogs;
    StatementRunner run(dialogs, errorContext(QStringLiteral("Form1.PushButton1_Click")));
    m_commands.setUpOpenFileDialog(run, 0);
    QString result;
    bool tooManyFiles = false;
    run(108, [&] {
        try {
            result = dialogs.openFiles(m_context.openFileDialog);
        } catch (const DialogFailure& failure) {
            if (failure.code() != DialogFailure::kBufferTooSmall)
                throw;
            tooManyFiles = true;
        }
    });
    if (tooManyFiles) {
        ShowTooManyFilesMessage(dialogs);
        return;
    }
    if (result.isEmpty())
        return;
    DialogSelection selection;
    run(112, [&] { selection = ParseSelection(result); });
    const int testLine = selection.severalParts ? 136 : 118;
    for (const QString& path : std::as_const(selection.paths))
        m_commands.useChosenFile(run, testLine, path, [&] { m_sources.append(path); });
    run(144, [&] { m_context.rebuildPreview(); });
}

// The tree is walked first, then listed folder by folder.
void SourceListController::addAllFilesInFolder()
{
    Services& services = m_context.services;
    StatementRunner run(services.dialogs, errorContext(QStringLiteral("Form1.PushButton4_Click")));
    const PathStyle style = PathStyle::native();
    [&] {
        QString mask;
        run(100, [&] {
            mask = services.dialogs.input(kMaskPrompt, {}, Settings::read(u"Extension"_qs, u"*"_qs));
        });
        if (mask.isEmpty()) // 102: Cancel or an empty answer keeps the stored mask
            return;
        run(104, [&] { Settings::write(u"Extension"_qs, mask); });
        QString picked;
        run(106, [&] {
            picked = BrowseForFolder(services.dialogs, u"Please select folder:"_qs,
                                     Settings::read(u"LastFolder"_qs, QString()));
        });
        if (picked.isEmpty()) // 108
            return;
        QString chosen;
        run(333, [&] { chosen = picked; });
        run(334, [&] { Settings::write(u"LastFolder"_qs, chosen); });
        run(110, [&] { m_context.pointer.set(WindowPointer::Busy); });
        QStringList folders;
        run(112, [&] { folders = QStringList{chosen + style.separator}; });
        // The walk keeps what it read of each folder, so the listing below reads no folder
        // a second time.
        FilesSeen filesSeen;
        run(114, [&] {
            GetSubDirectories2016(folders, true, services.fileSystem, services.dialogs,
                                  [this] { m_context.events.letEventsRun(); }, style, &filesSeen);
        });
        // Nothing lets events run while the folders are listed, so the entries can go into
        // the list in one step: a list view takes one insertion of 100,000 rows far faster
        // than thousands of small ones.
        QStringList entries;
        for (const QString& item : std::as_const(folders)) {
            QString folder;
            run(118, [&] { folder = item.chopped(1); });
            run(120, [&] {
                entries += AddableFilesInFolder(services.fileSystem, folder, u"*."_qs + mask, style,
                                                seenFilesOf(filesSeen, item));
            });
        }
        run(128, [&] { m_sources.append(entries); });
        run(132, [&] { m_context.pointer.set(WindowPointer::Default); });
    }();
    run(134, [&] { m_context.rebuildPreview(); });
}

void SourceListController::loadListTextFiles()
{
    StatementRunner run(m_context.services.dialogs,
                        errorContext(QStringLiteral("Form1.PushButton8_Click")));
    m_commands.loadListTextFiles(run, 0, QStringLiteral("Load List Of Files - choose text files that list the files to copy"));
}

void SourceListController::addFolder()
{
    m_commands.addPickedFolder(QStringLiteral("Form1.PushButton12_Click"), m_context.keepSubFolders);
}

// While a long command shows the busy pointer, list gestures must not pull entries from
// under it. What is taken out leaves the preview too: the copy run copies what it shows.
void SourceListController::clear()
{
    StatementRunner run(m_context.services.dialogs,
                        errorContext(QStringLiteral("Form1.PushButton6_Click")));
    bool cleared = false;
    run(100, [&] {
        if (!m_context.listsBusy()) {
            m_sources.clear();
            cleared = true;
        }
    });
    if (cleared)
        run(102, [&] { m_context.rebuildPreview(); });
}

void SourceListController::removeDoubleClicked()
{
    if (m_commands.removeSelected())
        m_context.rebuildPreview();
}

// Entries filtered out leave the preview too.
void SourceListController::filter(const QString& handler, const QString& prompt,
                                  ListCommands::EntryFilter entryFilter)
{
    StatementRunner run(m_context.services.dialogs, errorContext(handler));
    if (m_commands.filterEntries(run, prompt, entryFilter))
        run(110, [&] { m_context.rebuildPreview(); });
}

void SourceListController::removeContaining()
{
    filter(QStringLiteral("Form1.PushButton17_Click"), QStringLiteral("Remove entries containing: "),
           RemoveEntriesContaining);
}

void SourceListController::removeNotContaining()
{
    filter(QStringLiteral("Form1.PushButton11_Click"),
           QStringLiteral("Remove entries not containing: "), RemoveEntriesNotContaining);
}

void SourceListController::dragOver(QDragMoveEvent* event)
{
    answerDrag(event, droppedPaths(event->mimeData()));
}

// A dropped folder adds its whole tree as "Add All Files In Folder" does with the mask "*";
// the preview then shows the new entries.
void SourceListController::drop(QDropEvent* event)
{
    const QStringList paths = droppedPaths(event->mimeData());
    if (answerDrag(event, paths))
        addPaths(paths);
}

// A path that can no longer be queried (gone, or a name that does not survive the trip
// through text) is skipped.
QStringList SourceListController::addPaths(const QStringList& paths)
{
    QStringList skipped;
    for (const QString& path : paths) {
        try {
            if (!addDroppedPath(path))
                skipped.append(path);
        } catch (const std::exception&) {
            // A drop has no error report: a path that fails adds what it added so far.
        }
    }
    m_context.rebuildPreview();
    return skipped;
}

bool SourceListController::addDroppedPath(const QString& path)
{
    Services& services = m_context.services;
    const PathStyle style = PathStyle::native();
    const auto attributes = services.fileSystem.attributes(path);
    if (!attributes)
        return false;
    if (!(*attributes & FileAttribute::Directory)) {
        m_sources.append(path);
        return true;
    }
    if (m_context.keepSubFolders) {
        m_sources.append(treeSource(CollapseBackslashes(path)));
        return true;
    }
    QStringList folders{path + style.separator};
    FilesSeen filesSeen;
    GetSubDirectories2016(folders, true, services.fileSystem, services.dialogs,
                          [this] { m_context.events.letEventsRun(); }, style, &filesSeen);
    for (const QString& folder : std::as_const(folders))
        m_sources.append(AddableFilesInFolder(services.fileSystem, folder.chopped(1), u"*.*"_qs,
                                              style, seenFilesOf(filesSeen, folder)));
    return true;
}
