#include "list_commands.h"

#include "lists/chosen_files.h"
#include "lists/list_text_file.h"

#include "core/dialogs.h"
#include "core/error_report.h"
#include "core/file_system.h"
#include "core/path_helpers.h"
#include "core/settings.h"
#include "core/statement_runner.h"
#include "folders/folder_picker.h"
#include "widgets/command_context.h"
#include "widgets/list_view.h"

void ListCommands::setUpOpenFileDialog(StatementRunner& run, int lineOffset, const QString& title,
                                       const QString& filter)
{
    OpenFileDialogSettings& dialog = m_context.openFileDialog;
    run(100 + lineOffset, [&] { dialog.fileName.clear(); });
    run(102 + lineOffset, [&] { dialog.flags = AddFilesDialog::kFlags; });
    run(104 + lineOffset, [&] { dialog.title = title; });
    run(106 + lineOffset, [&] { dialog.filter = filter; });
}

void ListCommands::useChosenFile(StatementRunner& run, int testLine, const QString& path,
                                 const std::function<void()>& use)
{
    bool refused = false;
    // The numbers lie two apart: for a testLine of 116 the query is 116, the use 118 and the
    // message 120.
    run(testLine, [&] { refused = AttributeQueryFails(m_context.services.fileSystem, path); });
    if (refused)
        run(testLine + 4, [&] { ShowBadNameMessage(m_context.services.dialogs, path); });
    else
        run(testLine + 2, use);
}

// A cancelled or failed dialog loads nothing, and the preview is rebuilt all the same.
// The picker says what its files are for, and offers text files first.
void ListCommands::loadListTextFiles(StatementRunner& run, int lineOffset, const QString& title)
{
    Services& services = m_context.services;
    setUpOpenFileDialog(run, lineOffset, title, AddFilesDialog::kListFilter);
    QString result;
    run(108 + lineOffset, [&] { result = services.dialogs.openFiles(m_context.openFileDialog); });
    DialogSelection selection;
    run(110 + lineOffset, [&] { selection = ParseSelection(result); });
    const int testLine = (selection.severalParts ? 134 : 116) + lineOffset;
    const auto appendToList = [this](const QStringList& entries) { m_list.append(entries); };
    for (const QString& path : std::as_const(selection.paths)) {
        useChosenFile(run, testLine, path, [&] {
            LoadListFromTextFile(services.fileSystem, services.dialogs, path, appendToList);
        });
    }
    run(142 + lineOffset, [&] { m_context.rebuildPreview(); });
}

// The busy pointer keeps list gestures away while events run; the filter ends on the arrow,
// not the default pointer. Cancel or an empty answer changes nothing.
bool ListCommands::filterEntries(StatementRunner& run, const QString& prompt, EntryFilter filter)
{
    QString answer;
    run(100, [&] { answer = m_context.services.dialogs.input(prompt, QString(), QString()); });
    if (answer.isEmpty())
        return false;
    run(104, [&] { m_context.pointer.set(WindowPointer::Busy); });
    run(106, [&] { filter(&m_list, answer, [this] { m_context.events.letEventsRun(); }); });
    run(108, [&] { m_context.pointer.set(WindowPointer::Arrow); });
    return true;
}

void ListCommands::addPickedFolder(const QString& handler, bool asTree)
{
    StatementRunner run(m_context.services.dialogs, errorContext(handler));
    const QChar separator = PathStyle::native().separator;
    QString chosen;
    run(100, [&] { chosen = pickFolderFromLastPlace(); });
    if (!chosen.isEmpty()) {
        run(104, [&] { m_context.pointer.set(WindowPointer::Busy); });
        if (asTree)
            run(108, [&] { m_list.append(treeSource(CollapseBackslashes(chosen))); });
        else if (chosen.endsWith(separator))
            run(108, [&] { m_list.append(CollapseBackslashes(chosen)); });
        else
            run(110, [&] { m_list.append(CollapseBackslashes(chosen) + separator); });
        run(336, [&] { rememberFolder(chosen); });
        run(112, [&] { m_context.pointer.set(WindowPointer::Default); });
    }
    run(114, [&] { m_context.rebuildPreview(); });
}

QString ListCommands::pickFolderFromLastPlace()
{
    // The key must stay the same as in rememberFolder, or the picker no longer follows the last
    // choice.
    return BrowseForFolder(m_context.services.dialogs, QStringLiteral("Please select folder:"),
                           Settings::read(QStringLiteral("LastFolderDot"), QString()));
}

// The picker opens where the user last chose a folder with any of the folder commands.
void ListCommands::rememberFolder(const QString& folder)
{
    Settings::write(QStringLiteral("LastFolderDot"), folder);
}

bool ListCommands::removeSelected()
{
    // A filter first collects row numbers while events run and removes the rows afterwards. A
    // removal in between would shift the rows, and the filter would then take out the wrong
    // entries.
    if (m_context.listsBusy())
        return false;
    const int selected = m_list.selectedRow();
    if (selected < 0)
        return false;
    m_list.removeAt(selected);
    return true;
}
