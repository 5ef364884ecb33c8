#include "form1_drag_and_drop.h"

#include "core/file_system.h"
#include "app/event_hook.h"
#include "app/form1.h"
#include "app/list_view.h"
#include "folders/file_listing.h"
#include "folders/subfolder_walk.h"

#include <QDropEvent>
#include <QMimeData>
#include <QSysInfo>
#include <QUrl>

namespace {

// A file address names this machine when it names no host, "localhost" or the machine's
// own name; some file managers write one of the latter two.
bool namesThisMachine(const QUrl& url)
{
    const QString host = url.host();
    return host.isEmpty() || host.compare(u"localhost", Qt::CaseInsensitive) == 0 ||
           host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

} // namespace

// The platform's file list: the local files of a URI list, in the drag source's order.
QStringList droppedPaths(const QMimeData* data)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (QUrl url : data->urls()) {
        // An address naming another machine has no local file behind it.
        if (!url.isLocalFile() || !namesThisMachine(url))
            continue;
        url.setHost(QString());
        paths.append(url.toLocalFile());
    }
    return paths;
}

void takeDrops(QAbstractItemView* list, const std::function<void(QDragMoveEvent*)>& over,
               const std::function<void(QDropEvent*)>& drop)
{
    for (QWidget* widget : {static_cast<QWidget*>(list), list->viewport()}) {
        widget->setAcceptDrops(true);
        for (const QEvent::Type type : {QEvent::DragEnter, QEvent::DragMove}) {
            EventHook::install(widget, type, [over](QEvent* event) {
                over(static_cast<QDragMoveEvent*>(event));
                return true;
            });
        }
        EventHook::install(widget, QEvent::Drop, [drop](QEvent* event) {
            drop(static_cast<QDropEvent*>(event));
            return true;
        });
    }
}

void refuseDrop(QDropEvent* event)
{
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
}

// Only data that carries files can be dropped; anything else shows the no-drop pointer.
void Form1::ListView1_OLEDragOver(QDragMoveEvent* event)
{
    if (droppedPaths(event->mimeData()).isEmpty()) {
        refuseDrop(event);
        return;
    }
    event->acceptProposedAction();
}

// Dropped files go in as given; a dropped folder adds its whole tree as "Add All Files In
// Folder" does with the mask "*"; the preview then shows them. A path that can no longer be
// queried (gone, or a name that does not survive the trip through text) is skipped.
void Form1::ListView1_OLEDragDrop(QDropEvent* event)
{
    const QStringList paths = droppedPaths(event->mimeData());
    if (paths.isEmpty()) {
        refuseDrop(event);
        return;
    }
    event->acceptProposedAction();
    for (const QString& path : paths) {
        try {
            addDroppedPath(path);
        } catch (const std::exception&) {
            // The drop has no error report: a path that fails adds what it added so far.
        }
    }
    CorrelateListviewsWrapper();
}

void Form1::addDroppedPath(const QString& path)
{
    const PathStyle style = PathStyle::native();
    const auto attributes = m_services.fileSystem.attributes(path);
    if (!attributes)
        return;
    if (!(*attributes & FileAttribute::Directory)) {
        ListView1->append(path);
        return;
    }
    QStringList folders{path + style.separator};
    FilesSeen filesSeen;
    GetSubDirectories2016(
        folders, true, m_services.fileSystem, m_services.dialogs, [this] { letEventsRun(); },
        style, &filesSeen);
    for (const QString& folder : std::as_const(folders))
        ListView1->append(AddableFilesInFolder(m_services.fileSystem, folder.chopped(1), u"*.*"_qs,
                                               style, seenFilesOf(filesSeen, folder)));
}
