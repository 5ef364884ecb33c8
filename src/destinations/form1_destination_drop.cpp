#include "app/form1.h"

#include "app/list_view.h"
#include "core/file_system.h"
#include "core/path_helpers.h"
#include "sources/form1_drag_and_drop.h"

#include <QDropEvent>

// A drag that carries no folder shows the no-drop pointer.
void Form1::ListView2_OLEDragOver(QDragMoveEvent* event)
{
    if (droppedFolders(event->mimeData()).isEmpty()) {
        refuseDrop(event);
        return;
    }
    event->acceptProposedAction();
}

// Each dropped folder is added as "Add Folders" adds a chosen one, with one separator at its
// end; dropped files are left out. The preview then shows the new destinations.
void Form1::ListView2_OLEDragDrop(QDropEvent* event)
{
    const QStringList folders = droppedFolders(event->mimeData());
    if (folders.isEmpty()) {
        refuseDrop(event);
        return;
    }
    event->acceptProposedAction();
    const QChar separator = PathStyle::native().separator;
    for (const QString& folder : folders)
        ListView2->append(
            CollapseBackslashes(folder.endsWith(separator) ? folder : folder + separator));
    CorrelateListviewsWrapper();
}

// A path that can no longer be queried is not a folder.
QStringList Form1::droppedFolders(const QMimeData* dropped) const
{
    QStringList folders;
    for (const QString& path : droppedPaths(dropped)) {
        const auto attributes = m_services.fileSystem.attributes(path);
        if (attributes && (*attributes & FileAttribute::Directory))
            folders.append(path);
    }
    return folders;
}
