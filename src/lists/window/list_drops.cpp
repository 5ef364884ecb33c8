/*
 * Routes drag and drop events of a list to callbacks, and gives those callbacks the means to
 * accept or refuse. The answering functions take a QDropEvent, the base of the drag events, so
 * they serve both the hover and the drop.
 */
#include "list_drops.h"

#include "widgets/event_hook.h"

#include <QAbstractItemView>
#include <QDropEvent>

void takeDrops(QAbstractItemView* list, const std::function<void(QDragMoveEvent*)>& over,
               const std::function<void(QDropEvent*)>& drop)
{
    for (QWidget* widget : {static_cast<QWidget*>(list), list->viewport()}) {
        widget->setAcceptDrops(true);
        for (const QEvent::Type type : {QEvent::DragEnter, QEvent::DragMove}) {
            EventHook::install(widget, type, [over](QEvent* event) {
                // The cast also holds for DragEnter, because QDragEnterEvent derives from
                // QDragMoveEvent.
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
