#include "destination_list_controller.h"

#include "lists/window/entry_filters.h"
#include "lists/window/list_drops.h"

#include "core/dialogs.h"
#include "core/error_report.h"
#include "core/file_system.h"
#include "core/path_helpers.h"
#include "core/statement_runner.h"
#include "folders/subfolder_walk.h"
#include "widgets/command_context.h"
#include "widgets/list_view.h"

#include <QDropEvent>

// The context and the list are kept by reference, so both must outlive the controller.
DestinationListController::DestinationListController(CommandContext& context,
                                                     ListView& destinations)
    : m_context(context)
    , m_destinations(destinations)
    , m_commands(context, destinations)
{}

void DestinationListController::addFolders()
{
    m_commands.addPickedFolder(QStringLiteral("Form1.PushButton3_Click"));
}

void DestinationListController::addAllSubfolders()
{
    Services& services = m_context.services;
    StatementRunner run(services.dialogs, errorContext(QStringLiteral("Form1.PushButton5_Click")));
    const QChar separator = PathStyle::native().separator;
    // Stays empty on Cancel and also when step 100 fails; either way only the preview rebuild is
    // left to do.
    QString chosen;
    run(100, [&] { chosen = m_commands.pickFolderFromLastPlace(); });
    if (!chosen.isEmpty()) {
        // The walk below lets events run, so the user can act on the list meanwhile; the busy
        // pointer is what makes removeDoubleClicked leave the entries alone. An early return
        // before step 126 would leave it set.
        run(104, [&] { m_context.pointer.set(WindowPointer::Busy); });
        QStringList folders;
        if (chosen.endsWith(separator)) {
            run(108, [&] { folders.append(chosen); });
            run(110, [&] { m_destinations.append(CollapseBackslashes(chosen)); });
        } else {
            run(112, [&] { folders.append(chosen + separator); });
            run(114, [&] { m_destinations.append(CollapseBackslashes(chosen) + separator); });
        }
        run(336, [&] { m_commands.rememberFolder(chosen); });
        // The walk extends `folders` in place, level by level, so parents come before their
        // children. When access to the chosen folder is refused, the walk takes it out of the
        // list, and mid(1) of the then empty list adds nothing.
        run(116, [&] {
            GetSubDirectories2016(folders, true, services.fileSystem, services.dialogs,
                                  [this] { m_context.events.letEventsRun(); });
        });
        // The chosen folder leads the walk's list and is already listed.
        run(118, [&] { m_destinations.append(folders.mid(1)); });
        run(126, [&] { m_context.pointer.set(WindowPointer::Default); });
    }
    run(128, [&] { m_context.rebuildPreview(); });
}

void DestinationListController::loadListTextFiles()
{
    Dialogs& dialogs = m_context.services.dialogs;
    StatementRunner run(dialogs, errorContext(QStringLiteral("Form1.PushButton10_Click")));
    run(100, [&] {
        dialogs.message(QStringLiteral("Load a list of destination folders from a text file."),
                        QString(), Dialogs::Icon::None, Dialogs::Buttons::Ok);
    });
    m_commands.loadListTextFiles(run, 2, QStringLiteral("Load List Of Folders - choose text files that list the destination folders"));
}

void DestinationListController::clear()
{
    StatementRunner run(m_context.services.dialogs,
                        errorContext(QStringLiteral("Form1.PushButton7_Click")));
    run(100, [&] { m_destinations.clear(); });
    run(102, [&] { m_context.rebuildPreview(); });
}

// The destination filters rebuild the preview, also after Cancel.
void DestinationListController::filter(const QString& handler, const QString& prompt,
                                       ListCommands::EntryFilter entryFilter)
{
    // The same runner serves filterEntries and the rebuild, so failures from both are reported
    // under the name of the button's handler.
    StatementRunner run(m_context.services.dialogs, errorContext(handler));
    m_commands.filterEntries(run, prompt, entryFilter);
    run(114, [&] { m_context.rebuildPreview(); });
}

void DestinationListController::removeContaining()
{
    filter(QStringLiteral("Form1.PushButton13_Click"), QStringLiteral("Remove entries containing: "),
           RemoveEntriesContaining);
}

void DestinationListController::removeNotContaining()
{
    filter(QStringLiteral("Form1.PushButton14_Click"),
           QStringLiteral("Remove entries not containing: "), RemoveEntriesNotContaining);
}

// The preview is rebuilt even when nothing was removed, unlike in keyDown, which looks at the
// result first.
void DestinationListController::removeDoubleClicked()
{
    m_commands.removeSelected();
    m_context.rebuildPreview();
}

// The removed folder leaves the preview too: the copy run must not write into a folder the
// user took out.
bool DestinationListController::keyDown(int keyCode)
{
    if (keyCode != Qt::Key_Delete)
        return false;
    if (m_commands.removeSelected())
        m_context.rebuildPreview();
    // Delete counts as used even when no entry was removed.
    return true;
}

void DestinationListController::dragOver(QDragMoveEvent* event)
{
    answerDrag(event, droppedFolders(m_context.services.fileSystem, event->mimeData()));
}

// Each dropped folder is added as "Add Folders" adds a chosen one, with one separator at its
// end.
void DestinationListController::drop(QDropEvent* event)
{
    const QStringList folders = droppedFolders(m_context.services.fileSystem, event->mimeData());
    // A refused drop ends here, with the list and the preview unchanged.
    if (!answerDrag(event, folders))
        return;
    const QChar separator = PathStyle::native().separator;
    for (const QString& folder : folders)
        m_destinations.append(
            CollapseBackslashes(folder.endsWith(separator) ? folder : folder + separator));
    // One rebuild after the loop serves all the dropped folders.
    m_context.rebuildPreview();
}
