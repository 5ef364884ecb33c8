#pragma once

#include "lists/window/list_commands.h"

#include <QString>

class ListView;
class QDragMoveEvent;
class QDropEvent;
struct CommandContext;

/// The commands of the source list: adding files, folder trees, list text files, drops and
/// a folder as one entry; removing entries by filter, double-click and "Clear List".
class SourceListController
{
public:
    SourceListController(CommandContext& context, ListView& sources);

    /// "Add Files": the files picked in the multi-select dialog.
    void addFiles();
    /// "Add All Files In Folder": every file of a picked folder tree that matches a mask.
    void addAllFilesInFolder();
    /// "Load List Of Files From Text File".
    void loadListTextFiles();
    /// "Add Folder": a picked folder as one entry.
    void addFolder();
    /// "Clear List", unless a command shows the busy pointer.
    void clear();
    /// Removes the entry double-clicked, unless a command shows the busy pointer.
    void removeDoubleClicked();
    /// "Remove Filenames Containing X".
    void removeContaining();
    /// "Remove Filenames Not Contain.X".
    void removeNotContaining();
    /// Something is dragged over the list: only local files may be dropped.
    void dragOver(QDragMoveEvent* event);
    /// Something is dropped: files go in as given, a folder as its whole tree.
    void drop(QDropEvent* event);
    /// Adds `paths` as a drop of them does, then rebuilds the preview; returns the paths that
    /// could not be looked at, which add nothing.
    QStringList addPaths(const QStringList& paths);

private:
    void filter(const QString& handler, const QString& prompt, ListCommands::EntryFilter entryFilter);
    bool addDroppedPath(const QString& path);

    CommandContext& m_context;
    ListView& m_sources;
    ListCommands m_commands;
};
