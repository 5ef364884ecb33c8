#include "list_drops.h"

#include "core/path_info.h"
#include "widgets/event_hook.h"

#include <QAbstractItemView>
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

QStringList droppedFolders(const PathInfo& paths, const QMimeData* data)
{
    QStringList folders;
    for (const QString& path : droppedPaths(data)) {
        const auto attributes = paths.attributes(path);
        if (attributes && (*attributes & FileAttribute::Directory))
            folders.append(path);
    }
    return folders;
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

bool answerDrag(QDropEvent* event, const QStringList& paths)
{
    if (paths.isEmpty()) {
        refuseDrop(event);
        return false;
    }
    event->acceptProposedAction();
    return true;
}

void refuseDrop(QDropEvent* event)
{
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
}
