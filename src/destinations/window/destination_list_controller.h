#pragma once

#include "lists/window/list_commands.h"

class ListView;
class QDragMoveEvent;
class QDropEvent;
struct CommandContext;

/// The commands of the destination list: adding a picked folder, a folder with its whole
/// tree, list text files and dropped folders; removing entries by filter, double-click,
/// the Delete key and "Clear List". Every change is followed by the preview.
class DestinationListController
{
public:
    DestinationListController(CommandContext& context, ListView& destinations);

    /// "Add Folders": one picked folder.
    void addFolders();
    /// "Add All Subfolders In Folder": a picked folder and every folder below it.
    void addAllSubfolders();
    /// "Load List Of Flders From Text File".
    void loadListTextFiles();
    /// "Clear List".
    void clear();
    /// "Remove Entries Containing X".
    void removeContaining();
    /// "Remove Entries Not Containing X".
    void removeNotContaining();
    /// Removes the entry double-clicked, unless a command shows the busy pointer.
    void removeDoubleClicked();
    /// Handles the Delete key (whatever Shift, Ctrl or Alt); returns whether the key was used.
    bool keyDown(int keyCode);
    /// Something is dragged over the list: only folders may be dropped.
    void dragOver(QDragMoveEvent* event);
    /// Dropped folders become destinations; dropped files are left out.
    void drop(QDropEvent* event);

private:
    void filter(const QString& handler, const QString& prompt, ListCommands::EntryFilter entryFilter);

    CommandContext& m_context;
    ListView& m_destinations;
    ListCommands m_commands;
};
