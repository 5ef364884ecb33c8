#pragma once

#include "lists/chosen_files.h"

#include <QString>

#include <functional>

class ListView;
class StatementRunner;
struct CommandContext;

/// The commands both lists share, each acting on the one list it was made for: loading
/// list text files, the containing / not containing filters, adding a picked folder, and
/// removing the selected entry.
class ListCommands
{
public:
    using EntryFilter = void (*)(ListView*, const QString&, const std::function<void()>&);

    ListCommands(CommandContext& context, ListView& list)
        : m_context(context)
        , m_list(list)
    {}

    ListView& list() { return m_list; }

    /// Sets up the open-file dialog as every command that shows it does (statements 100 to
    /// 106, moved on by `lineOffset`), with the title and filter of what it picks: the dialog
    /// keeps nothing between uses.
    void setUpOpenFileDialog(StatementRunner& run, int lineOffset,
                             const QString& title = AddFilesDialog::kTitle,
                             const QString& filter = AddFilesDialog::kFilter);
    /// Tests a chosen file at `testLine`; runs `use` at the line after, or shows the bad-name
    /// message at the one after that.
    void useChosenFile(StatementRunner& run, int testLine, const QString& path,
                       const std::function<void()>& use);
    /// Appends the entries of the list text files picked in the open-file dialog, titled
    /// `title`, then rebuilds the preview (also after Cancel). Statements from 100, moved on by
    /// `lineOffset`.
    void loadListTextFiles(StatementRunner& run, int lineOffset, const QString& title);
    /// Asks for a text (statement 100) and removes the entries `filter` picks, with the busy
    /// pointer while it works and the arrow after (104 to 108). False when no text was given.
    bool filterEntries(StatementRunner& run, const QString& prompt, EntryFilter filter);
    /// Picks a folder and appends it with one separator at its end (as a tree, `asTree`),
    /// then rebuilds the preview (also after Cancel); reported under `handler`'s context.
    void addPickedFolder(const QString& handler, bool asTree = false);
    /// The folder picker, opened where a folder was last picked.
    QString pickFolderFromLastPlace();
    /// Remembers where a folder was picked, for the next picker.
    void rememberFolder(const QString& folder);
    /// Removes the selected entry unless a command shows the busy pointer; true when one was
    /// removed.
    bool removeSelected();

private:
    CommandContext& m_context;
    ListView& m_list;
};
